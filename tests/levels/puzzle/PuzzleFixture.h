// The drop-target stage (a main canvas, a level flow, an audio manager, finger events through the real
// frame loop) for the puzzle levels, whose handlers are switched on by their level's OnInit.
#pragma once

#include <string>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/puzzle/PuzzleTypes.h"

namespace lb::test {

inline const TypeRegistry& PuzzleTypes() {
    static TypeRegistry r = [] {
        TypeRegistry t;
        RegisterEngineTypes(t);
        RegisterFoundationTypes(t);
        RegisterInputTypes(t);
        RegisterCoreTypes(t);
        RegisterPuzzleLevels(t);
        return t;
    }();
    return r;
}

class PuzzleTest : public DragDropTest {
protected:
    const TypeRegistry& Types() const override { return PuzzleTypes(); }
    std::string FixtureDir() const override { return LB_PUZZLE_FIXTURES; }

    /// The fixture `file` as the level being played, initialised as the flow does it.
    GameObject* Start(const std::string& file) {
        GameObject* g = Load(file);
        if (g) g->GetComponent<LevelItem>()->OnInit();
        Step();
        return g;
    }
    /// The canvas point at the centre of `g`'s rectangle (its pivot may lie elsewhere).
    Vec2 MiddleOf(const GameObject* g) {
        engine().ui().UpdateLayout();
        Vec3 c[4];
        static_cast<const RectTransform*>(g->transform())->GetWorldCorners(c);
        return ((c[0] + c[2]) * 0.5f).XY();
    }
    Vec2 At(const GameObject* g) {
        engine().ui().UpdateLayout();
        return g->transform()->position().XY();
    }
};

}  // namespace lb::test
