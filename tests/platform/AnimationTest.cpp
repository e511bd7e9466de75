// The keyframe animation player: sampling, speed, events, looping and starting afresh.
#include <gtest/gtest.h>

#include "platform/anim/AnimationPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

/// Counts the events it hears, and may play another clip when one ends.
class Listener : public Component, public AnimationEventReceiver {
public:
    LB_OBJECT(Listener, Component)
    std::vector<std::string> heard;
    std::string playOnEnd;
    void OnAnimationEvent(const std::string& name) override {
        heard.push_back(name);
        // Play runs here from inside the player's own event dispatch, so the player must cope with
        // its clip being replaced while it is still telling the events of the old one.
        if (name == "End" && !playOnEnd.empty()) GetComponent<AnimationPlayer>()->Play(playOnEnd);
    }
};

Keyframe Key(float time, Vec3 value) {
    Keyframe k;
    k.time = time;
    k.value = value;
    return k;
}

class AnimationTest : public test::EngineTest {
protected:
    /// "attack": the arm swings out and back over 1 s, the body turns red and ends with an event.
    void SetUp() override {
        EngineTest::SetUp();
        root = engine().scene().CreateGameObject("Shooter");
        arm = root->AddChild(std::make_unique<GameObject>("Arm"));
        root->AddComponent<SpriteRenderer>();
        AnimationClip attack;
        attack.name = "attack";
        // The position peaks at x = 2 in the middle, so a sample at 0.25 s gives x = 1. The clip's
        // length is left unset here, unlike idle's below.
        attack.tracks.push_back({"Arm",
                                 AnimatedProperty::Position,
                                 {Key(0, {0, 0, 0}), Key(0.5f, {2, 0, 0}), Key(1, {0, 0, 0})}});
        attack.tracks.push_back({"Arm", AnimatedProperty::Rotation, {Key(0, {0, 0, 0}), Key(1, {0, 0, 90})}});
        Keyframe white, red;
        white.color = {1, 1, 1, 1};
        red.time = 1;
        red.color = {1, 0, 0, 1};
        // The empty path addresses the object that holds the player, whose SpriteRenderer takes
        // the color; "Arm" in the other tracks names a child. The white key keeps its default
        // time.
        attack.tracks.push_back({"", AnimatedProperty::Color, {white, red}});
        attack.events.push_back({0.5f, "Fire"});
        attack.events.push_back({1, "End"});
        AnimationClip idle;
        idle.name = "idle";
        idle.length = 0.4f;
        idle.tracks.push_back({"Arm", AnimatedProperty::Scale, {Key(0, {1, 1, 1}), Key(0.4f, {2, 2, 2})}});
        idle.events.push_back({0.4f, "End"});
        player = root->AddComponent<AnimationPlayer>();
        player->clips = {attack, idle};
        // The listener has to sit on the player's own object, since it finds the player through
        // GetComponent when it starts the next clip.
        listener = root->AddComponent<Listener>();
        // Awake ran before the clips were set: take the pose again now that they are there.
        player->Awake();
        Step(0);
    }
    float ArmX() { return arm->transform()->localPosition().x; }

    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    AnimationPlayer* player = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimationTest, AClipPlaysByNameAtItsSpeedAndEndsWithItsLastPose) {
    EXPECT_FLOAT_EQ(player->Length("attack"), 1);
    EXPECT_FLOAT_EQ(player->Length("idle"), 0.4f);
    // A negative length is the answer for an unknown clip name, and Play refuses the same name by
    // returning false.
    EXPECT_LT(player->Length("dance"), 0);
    EXPECT_FALSE(player->Play("dance"));
    player->speed = 2;
    ASSERT_TRUE(player->Play("attack"));
    // At speed 2 this step covers 0.25 s of the clip: x is halfway to 2, the rotation is 90 * 0.25
    // = 22.5, and green has fallen from 1 to 0.75.
    Step(0.125f);
    EXPECT_FLOAT_EQ(ArmX(), 1);
    EXPECT_FLOAT_EQ(arm->transform()->localEulerAngles().z, 22.5f);
    EXPECT_FLOAT_EQ(root->GetComponent<SpriteRenderer>()->color.g, 0.75f);
    // The clip now stands at exactly 0.5 s, so an event is told as soon as its time is reached,
    // not only once it is passed.
    Step(0.125f);
    EXPECT_FLOAT_EQ(ArmX(), 2);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Fire"});
    // This would carry the clip to 1.1 s. It stops at its end instead, holds the last keys and
    // still tells "End".
    Step(0.3f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(arm->transform()->localEulerAngles().z, 90);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Fire", "End"}));
    Step(1);
    EXPECT_EQ(listener->heard.size(), 2u) << "a clip that ended tells nothing more";
}

TEST_F(AnimationTest, AnEndEventMayStartTheNextClip) {
    listener->playOnEnd = "idle";
    player->Play("attack");
    // The step lands exactly on the end of "attack", and idle starts from within the "End" event.
    Step(1);
    EXPECT_EQ(player->Playing(), "idle");
    // Halfway through idle's 0.4 s the scale is 1.5, which shows that the new clip began at zero
    // and took no share of the step that ended the old one.
    Step(0.2f);
    EXPECT_FLOAT_EQ(arm->transform()->localScale().x, 1.5f);
}

TEST_F(AnimationTest, ALoopWrapsAndTellsItsEventsEachTime) {
    player->Play("idle", true);
    // Ten steps make 1 s, or two and a half passes of a 0.4 s clip, so "End" is heard twice. The
    // half pass left over keeps float rounding from changing the count.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(AnimationTest, InitializeStopsAndPutsEveryAnimatedObjectBack) {
    player->speed = 3;
    player->Play("attack");
    // At speed 3 the clip reaches 0.3 s and the arm x = 1.2, so there is a visible pose for
    // Initialize to undo.
    Step(0.1f);
    ASSERT_NE(ArmX(), 0);
    player->Initialize();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->speed, 1);
    EXPECT_EQ(ArmX(), 0);
    EXPECT_EQ(arm->transform()->localEulerAngles().z, 0);
    // Further time must not move the arm, which tells a stopped player from one that was merely
    // rewound.
    Step(0.5f);
    EXPECT_EQ(ArmX(), 0);
}

}  // namespace
}  // namespace lb
