// LevelIdentify: names the (mode, level) of a level template.
#pragma once

#include "core/GameMode.h"
#include "platform/scene/Component.h"

namespace lb {

class LevelIdentify : public Component {
public:
    LB_OBJECT(LevelIdentify, Component)
    static void Reflect(FieldsOf<LevelIdentify>& f);

    /// Counted from 1.
    int level = 0;
    GameMode gameMode = GameMode::main;

    bool CheckLevel(GameMode mode, int lvl) const { return gameMode == mode && level == lvl; }
};

}  // namespace lb
