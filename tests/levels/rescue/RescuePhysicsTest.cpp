// The rescue levels' physics: no hazard passes through a drawn line, and a solution plays out the same way
// every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "RescueFixture.h"
#include "app/Replay.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/Instantiate.h"

namespace lb::test {
namespace {

class RescuePhysicsTest : public RescueTest {};

TEST_F(RescuePhysicsTest, NoSeededHazardPassesThroughADrawnLine) {
    Start(GameMode::main, 20);
    Girl()->SetEnabled(false);  // a shot that got through would end the level run under the test
    // The thinnest stroke the levels draw, held in place as a heavy line that floats (still a dynamic body,
    // as every drawn line is).
    const float lineY = -0.5f;
    Stroke({-4, lineY}, {4, lineY}, 40);
    LinePhysic* line = Lines().front();
    ASSERT_TRUE(line->IsDraw);
    Rigidbody2D* lineBody = line->rigidbody.Get();
    lineBody->SetGravityScale(0);
    lineBody->SetMass(1000);
    const float halfWidth = (line->line->startWidth + line->line->endWidth) / 4;

    GameObject* rockTemplate = Find("Rock2");
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> across(-3.5f, 3.5f), speed(15, 80), slant(-10, 10),
        radius(0.08f, 0.5f);
    int passed = 0;
    const int shots = 60;
    for (int i = 0; i < shots; ++i) {
        lineBody->SetVelocity({});
        lineBody->SetAngularVelocity(0);
        line->transform()->SetPosition({0, 0, 0});
        line->transform()->SetLocalEulerAngles({0, 0, 0});
        GameObject* shot = Instantiate(*rockTemplate, Level()->gameObject());
        const float r = radius(random);
        shot->GetComponent<CircleCollider2D>()->SetRadius(r);
        // Aimed so that it meets the line within its length.
        const Vec2 velocity{slant(random), -speed(random)};
        const float startY = 5;
        const float x = across(random) - velocity.x * (startY - lineY) / -velocity.y;
        shot->transform()->SetPosition({x, startY, 0});
        auto* body = shot->GetComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetVelocity(velocity);
        Run(0.5f);
        if (shot->transform()->position().y < lineY - halfWidth - r) ++passed;
        Destroy(shot);
        Run(kFrame);
    }
    EXPECT_EQ(passed, 0) << "of " << shots;
}

class RescueDeterminismTest : public RescueTest {
public:
    /// The final place and angle of every body of the level after its solution replay has played.
    std::vector<Vec3> PlayOut(const std::filesystem::path& file, GameMode mode, int level) {
        game_.reset();
        overlay_.clear();
        Boot();
        Play(mode, level);
        std::string error;
        std::optional<Replay> replay = Replay::Load(file.string(), error);
        EXPECT_TRUE(replay) << error;
        if (!replay) return {};
        game_->SetReplay(std::move(*replay));
        // Any rescue level: the drawing ones and the cutting ones, whose cut-off pieces are bodies too.
        LevelItem* live = Flow().levelItem.Get();
        EXPECT_TRUE(live);
        EXPECT_TRUE(game_->Run(0)) << file;
        std::vector<Vec3> out;
        if (live)
            for (Rigidbody2D* body : live->gameObject()->GetComponentsInChildren<Rigidbody2D>(true))
                out.push_back({body->transform()->position().x, body->transform()->position().y,
                               body->transform()->localEulerAngles().z});
        return out;
    }
};

TEST_F(RescueDeterminismTest, EachSolutionPlayedTwiceEndsWithEveryBodyInTheSamePlace) {
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() + "/solutions")) {
        const std::string stem = entry.path().stem().string();
        int level = 0;
        GameMode mode = GameMode::save;
        if (std::sscanf(stem.c_str(), "save-%d", &level) == 1 && stem.size() == 7) {
            mode = GameMode::save;
        } else if (stem == "main-20") {
            mode = GameMode::main;
            level = 20;
        } else {
            continue;
        }
        SCOPED_TRACE(stem);
        const std::vector<Vec3> first = PlayOut(entry.path(), mode, level);
        const std::vector<Vec3> second = PlayOut(entry.path(), mode, level);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second);
        ++played;
    }
    EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace lb::test
