// The eleven drop-target levels' rules, played on small fixture levels with finger events and physics.
#include <gtest/gtest.h>

#include "levels/dragdrop/DragDropFixture.h"

namespace lb {
namespace {}  // namespace
}  // namespace lb
