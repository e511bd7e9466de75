// The frame-time overlay.
#include "ui/DisplayFps.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void DisplayFps::Reflect(FieldsOf<DisplayFps>&) {}

void DisplayFps::Awake() {}
void DisplayFps::Update() {}
std::string DisplayFps::Text() const { return {}; }

}  // namespace lb
