// Level_23: a level whose play start only turns its input off, so that it allows one cut; its own scene
// objects win or lose it.
#pragma once

#include "core/LevelItem.h"

namespace lb {

class Level_23 : public LevelItem {
public:
    LB_OBJECT(Level_23, LevelItem)

    void StartLevel() override;
};

}  // namespace lb
