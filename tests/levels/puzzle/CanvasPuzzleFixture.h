// The drop-target stage (a main canvas, a level flow, an audio manager, finger events in canvas units
// through the real frame loop) for the puzzle levels built from widgets, initialised as the flow does it.
#pragma once

#include <string>

#include "levels/dragdrop/DragDropFixture.h"
#include "levels/puzzle/PuzzleFixture.h"

namespace lb::test {

class CanvasPuzzleTest : public DragDropTest {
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
