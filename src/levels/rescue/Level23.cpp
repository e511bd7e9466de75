// The one-cut level.
#include "levels/rescue/Level23.h"

namespace lb {

void Level_23::StartLevel() {
    SetActiveInput(false);
}

}  // namespace lb
