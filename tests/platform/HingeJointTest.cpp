// Hinge joints: a body pinned to the world or to another body swings about the pivot, and the joint comes
// and goes with its bodies without ever holding a freed one.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/scene/Asset.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/TemplateIO.h"

namespace lb {
namespace {

class HingeJointTest : public test::PhysicsTest {
protected:
    /// A 0.2 x 0.2 weight at `at`, on a dynamic body.
    GameObject* Weight(const char* name, Vec2 at) {
        GameObject* g = Object(name, at);
        Body(g);
        Box(g, {0.2f, 0.2f});
        return g;
    }
    static Vec2 World(const GameObject* g, Vec2 local) {
        return g->transform()->TransformPoint(Vec3(local)).XY();
    }
};

TEST_F(HingeJointTest, APendulumFromATemplateSwingsAboutItsPivotAtItsLength) {
    // A weight 1 m right of its pivot and a second one hung 0.5 m under the first's centre: both swing
    // down, the chain keeps its lengths and the first swings through below the pivot.
    const char* text = R"({"objects": [
        {"name": "Bob", "components": [{"class": "Transform", "localPosition": [1, 0, 0]}, {"class": "Rigidbody2D"}, {"class": "BoxCollider2D", "size": [0.2, 0.2]},
                        {"class": "HingeJoint2D", "anchor": [-1, 0]}]},
        {"name": "Tail", "components": [{"class": "Transform", "localPosition": [1, -0.5, 0]}, {"class": "Rigidbody2D"}, {"class": "BoxCollider2D", "size": [0.2, 0.2]},
                        {"class": "HingeJoint2D", "connectedBody": "Bob", "anchor": [0, 0.5]}]}]})";
    TypeRegistry types;
    RegisterEngineTypes(types);
    std::vector<std::string> errors;
    auto scene = ReadTemplate(text, "pendulum.json", ContentEnv{&types, nullptr}, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    std::vector<const GameObject*> roots;
    for (const auto& r : scene->roots) roots.push_back(r.get());
    const std::vector<GameObject*> live = InstantiateAll(roots, engine().scene());
    GameObject* bob = live[0];
    GameObject* tail = live[1];
    auto* joint = bob->GetComponent<HingeJoint2D>();
    ASSERT_TRUE(joint->IsConnected());
    EXPECT_EQ(joint->connectedAnchor(), Vec2(0, 0)) << "found from the anchor: the world point it is at";
    ASSERT_TRUE(tail->GetComponent<HingeJoint2D>()->IsConnected());
    EXPECT_EQ(tail->GetComponent<HingeJoint2D>()->connectedBody(), bob->GetComponent<Rigidbody2D>());
    float lowest = 0;
    for (int i = 0; i < 40; ++i) {
        PhysicsStep();
        const Vec2 p = bob->transform()->position().XY();
        EXPECT_NEAR(p.Length(), 1, 0.01);
        EXPECT_NEAR((World(tail, {0, 0.5f}) - p).Length(), 0, 0.01);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, -0.9f);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(HingeJointTest, TheJointWaitsForItsBodiesAndLetsGoOfAGoneOne) {
    GameObject* hook = Object("Hook", {0, 2});
    auto* hookBody = Body(hook, RigidbodyType2D::Kinematic);
    GameObject* lamp = Weight("Lamp", {0, 1});
    auto* joint = lamp->AddComponent<HingeJoint2D>();
    joint->SetAnchor({0, 1});
    joint->SetConnectedBody(hookBody);
    ASSERT_TRUE(joint->IsConnected());
    EXPECT_EQ(joint->connectedAnchor(), Vec2(0, 0));

    hookBody->SetEnabled(false);  // the hook's body goes: the joint is unmade first, the lamp falls
    EXPECT_FALSE(joint->IsConnected());
    PhysicsStep(10);
    EXPECT_LT(lamp->transform()->position().y, 0.95f);
    hookBody->SetEnabled(true);  // and holds on again where the lamp is now
    EXPECT_TRUE(joint->IsConnected());

    joint->SetConnectedBody(nullptr);  // pinned to the world where its anchor is now
    const Vec2 pin = joint->connectedAnchor();
    EXPECT_NEAR((World(lamp, {0, 1}) - pin).Length(), 0, 1e-4);
    PhysicsStep(50);
    EXPECT_NEAR((World(lamp, {0, 1}) - pin).Length(), 0, 0.02);
    EXPECT_LT(lamp->transform()->position().y, pin.y - 0.9f) << "hanging under its pin";

    joint->SetConnectedBody(hookBody);
    engine().scene().Destroy(hook);
    PhysicsStep(3);  // the hook is destroyed at the end of the frame: the joint holds nothing and waits
    EXPECT_FALSE(joint->IsConnected());
    joint->SetConnectedBody(lamp->GetComponent<Rigidbody2D>());
    EXPECT_FALSE(joint->IsConnected());
    EXPECT_TRUE(log_.Has("HingeJoint2D on 'Lamp': a body cannot be hinged to itself"));
}

}  // namespace
}  // namespace lb
