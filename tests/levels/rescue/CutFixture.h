// The real game playing a shipped cutting level in this process, with a finger that swipes in world units.
#pragma once

#include <string>

#include "WorldFinger.h"
#include "input/InputHandler.h"
#include "levels/rescue/CutMeshActors.h"
#include "levels/rescue/CutMeshInput.h"
#include "levels/rescue/SegmentCutter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb::test {

class CutTest : public WorldFingerTest {
protected:
    /// Boots the shipped game and plays main `level`, past the cover's fade.
    void Start(int level) {
        game_.reset();
        overlay_.clear();
        Boot();
        Play(GameMode::main, level);
        Run(1.5f);
        ASSERT_TRUE(Level());
    }

    LevelItem* Level() { return Flow().levelItem.Get(); }
    GameObject* Find(const std::string& path) {
        GameObject* g = Level() ? Level()->gameObject()->Find(path) : nullptr;
        EXPECT_TRUE(g) << "no object " << path;
        return g;
    }
    CutMeshInput* Input() { return Find("Input")->GetComponent<CutMeshInput>(); }
    /// The cut-off pieces, oldest first.
    GameObject* Pieces() { return Find("Pieces"); }
    CutMeshGirl* Girl() { return Find("Girl")->GetComponent<CutMeshGirl>(); }
    const Sprite* Shown(const std::string& path) {
        return Find(path)->GetComponent<SpriteRenderer>()->sprite.Get();
    }

    /// A straight swipe: the press, `moves` drags evenly to `to`, and the lift there.
    void Swipe(Vec2 from, Vec2 to, int moves = 6) {
        FingerAt(InputEvent::Kind::FingerDown, from);
        for (int i = 1; i <= moves; ++i)
            FingerAt(InputEvent::Kind::FingerMove, from + (to - from) * (float(i) / moves));
        FingerAt(InputEvent::Kind::FingerUp, to);
    }
    /// A cuttable upright rope of the level's own picture, `height` tall, centred on `at`, on the cut layer.
    GameObject* AddRope(const std::string& name, Vec2 at, float height = 3) {
        auto rope = std::make_unique<GameObject>(name);
        rope->transform()->SetLocalPosition({at.x, at.y, 0});
        auto* picture = rope->AddComponent<SpriteRenderer>();
        picture->sprite = Find("Backdrop")->GetComponent<SpriteRenderer>()->sprite;
        picture->size = {0.2f, height};
        rope->AddComponent<BoxCollider2D>()->SetSize({0.2f, height});
        GameObject* live = Level()->gameObject()->AddChild(std::move(rope));
        Run(kFrame);  // the physics queries see it after a step
        return live;
    }
};

}  // namespace lb::test
