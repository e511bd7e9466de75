// The real game playing a shipped rescue level in this process, with a finger that draws in world units.
#pragma once

#include <string>
#include <vector>

#include "WorldFinger.h"
#include "input/InputHandler.h"
#include "levels/rescue/DrawPhysicLine.h"
#include "levels/rescue/Level20.h"
#include "levels/rescue/LinePhysic.h"
#include "levels/rescue/SgGirl.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

namespace lb::test {

class RescueTest : public WorldFingerTest {
protected:
    /// Boots the shipped game and plays `level` of `mode`, past the cover's fade.
    void Start(GameMode mode, int level) {
        game_.reset();
        overlay_.clear();
        Boot();
        Play(mode, level);
        Run(1.5f);
        ASSERT_TRUE(Level());
    }

    Level_20* Level() { return dynamic_cast<Level_20*>(Flow().levelItem.Get()); }
    GameObject* Find(const std::string& path) {
        GameObject* g = Level() ? Level()->gameObject()->Find(path) : nullptr;
        EXPECT_TRUE(g) << "no object " << path;
        return g;
    }
    Sg_girl* Girl() { return Level() ? Level()->girl.Get() : nullptr; }
    DrawPhysicLine* Factory() {
        GameObject* input = Find("Input");
        return input ? input->GetComponent<DrawPhysicLine>() : nullptr;
    }
    /// Every line object made so far, oldest first.
    std::vector<LinePhysic*> Lines() {
        std::vector<LinePhysic*> out;
        if (GameObject* lines = Find("Lines"))
            for (std::size_t i = 0; i < lines->childCount(); ++i)
                if (auto* line = lines->child(i)->GetComponent<LinePhysic>()) out.push_back(line);
        return out;
    }
    std::string TimeShown() { return Level() && Level()->tmpTime ? Level()->tmpTime->text : "<none>"; }

    /// A stroke of exactly `points` points from `from` to `to` (one at the press, one per move), left
    /// held when `lift` is false.
    void Stroke(Vec2 from, Vec2 to, int points, bool lift = true) {
        FingerAt(InputEvent::Kind::FingerDown, from);
        for (int i = 1; i < points; ++i)
            FingerAt(InputEvent::Kind::FingerMove, from + (to - from) * (float(i) / float(points - 1)));
        if (lift) FingerAt(InputEvent::Kind::FingerUp, to);
    }
    /// The solution of main 20: a wide roof just over her head.
    void DrawRoof() {
        Stroke({-2.2f, -1.95f}, {0, -1.45f}, 9, false);
        for (int i = 1; i <= 8; ++i)
            FingerAt(InputEvent::Kind::FingerMove, Vec2{0.275f * i, -1.45f - 0.0625f * i});
        FingerAt(InputEvent::Kind::FingerUp, {2.2f, -1.95f});
    }
    bool Started() {
        GameObject* rock = Find("Rock1");
        auto* body = rock ? rock->GetComponent<Rigidbody2D>() : nullptr;
        return body && body->bodyType() == RigidbodyType2D::Dynamic;
    }
};

}  // namespace lb::test
