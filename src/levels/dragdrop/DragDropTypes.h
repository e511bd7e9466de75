// Registers the drag-and-drop bases and the drop-target levels for content.
#pragma once

namespace lb {

class TypeRegistry;

void RegisterDragDropLevels(TypeRegistry& registry);

}  // namespace lb
