#include "game/tutorial/TutorialArrow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "game/tutorial/TutorialView.h"
#include "tests/game/player/PlayerScene.h"

namespace GameTests {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

Pomvale::TutorialArrow& MakeArrow(Vector3 at, const std::string& name = "Arrow") {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.transform().SetPosition(at);
    auto& arrow = object.AddComponent<Pomvale::TutorialArrow>();
    arrow.animParent = &Engine::GameObject::Create("Spin", &object.transform()).transform();
    return arrow;
}

// The point the camera shows at that fraction of the screen, 12 units in front of it.
Vector3 SeenAt(const PlayerScene& scene, float x, float y) {
    return scene.cameras->Camera()->ScreenToWorldPoint(
        {x * static_cast<float>(Engine::Screen::width()), y * static_cast<float>(Engine::Screen::height()), 12.0f});
}

// Off screen means beyond a tenth of the width at either side, or below or above the screen.
TEST(TutorialArrow, HangsOverItsPointOnScreenAndHoversByThePlayerPointingToItOffScreen) {
    struct Case {
        const char* name;
        float x, y;   // fractions of the screen
        bool offScreen;
    };
    const Case cases[] = {
        {"the middle", 0.5f, 0.5f, false},
        {"inside the left margin", 0.05f, 0.5f, true},
        {"past the left margin", 0.15f, 0.5f, false},
        {"inside the right margin", 0.95f, 0.5f, true},
        {"past the right margin", 0.85f, 0.5f, false},
        {"below", 0.5f, -0.05f, true},
        {"above", 0.5f, 1.05f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerScene scene;
        const Vector3 point = SeenAt(scene, c.x, c.y);
        Pomvale::TutorialArrow& arrow = MakeArrow(point);
        scene.StepSeconds(3.0f);
        Engine::Transform& at = arrow.transform();
        if (c.offScreen) {
            Vector3 towards = point - scene.Position();
            towards.y = 0.0f;
            towards = towards.normalized();
            Vector3 hover = scene.Position() + towards * 2.0f;
            hover.y = 1.0f;
            EXPECT_LT(Vector3::Distance(at.position(), hover), 1e-3f);
            // Aimed at the point itself, not along the ground.
            EXPECT_LT(Quaternion::Angle(at.rotation(), Quaternion::LookRotation(point - hover)), 0.5f);
            EXPECT_EQ(at.localScale(), Vector3(0.7f, 0.7f, 0.7f));
        } else {
            EXPECT_EQ(at.position(), point);
            EXPECT_NEAR(Vector3::Angle(at.forward(), Vector3::down), 0.0f, 0.5f);
            EXPECT_EQ(at.localScale(), Vector3::one);
        }
    }
}

TEST(TutorialArrow, APointThatLeavesTheScreenSendsTheArrowToThePlayerWithinAFractionOfASecond) {
    PlayerScene scene;
    Pomvale::TutorialArrow& arrow = MakeArrow({1.0f, 0.0f, 2.0f});
    scene.Step(4);
    EXPECT_EQ(arrow.transform().position(), Vector3(1.0f, 0.0f, 2.0f));
    // The camera moves far to the side: the point is off screen now.
    scene.cameras->transform().SetPosition({40.0f, 2.0f, -10.0f});
    scene.Step();
    EXPECT_EQ(arrow.transform().localScale(), Vector3(0.7f, 0.7f, 0.7f));
    scene.StepSeconds(0.25f);
    const Vector3 towards = Vector3(1.0f, 0.0f, 2.0f).normalized();
    EXPECT_LT(Vector3::Distance(arrow.transform().position(), towards * 2.0f + Vector3(0.0f, 1.0f, 0.0f)), 1e-3f);
    // And back once the point is seen again.
    scene.cameras->transform().SetPosition({0.0f, 2.0f, -10.0f});
    scene.StepSeconds(0.25f);
    EXPECT_EQ(arrow.transform().position(), Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(arrow.transform().localScale(), Vector3::one);
}

TEST(TutorialArrow, BobsAndKeepsSpinning) {
    PlayerScene scene;
    Pomvale::TutorialArrow& arrow = MakeArrow({0.0f, 0.0f, 4.0f});
    arrow._duration = 0.5f;   // 16 frames
    scene.Step();             // the arrow starts; its tweens run from the next frame
    Engine::Transform& spin = *arrow.animParent;
    const auto turned = [&spin] { return Quaternion::Angle(spin.localRotation(), Quaternion::identity); };
    scene.Step(8);
    EXPECT_LT(spin.localPosition().z, -0.25f);   // out-flash: more than halfway down at half time
    EXPECT_NEAR(turned(), 90.0f, 0.5f);
    scene.Step(8);
    EXPECT_FLOAT_EQ(spin.localPosition().z, -0.5f);
    EXPECT_NEAR(turned(), 180.0f, 0.5f);
    scene.Step(16);
    EXPECT_FLOAT_EQ(spin.localPosition().z, 0.0f);
    EXPECT_NEAR(turned(), 0.0f, 0.5f);   // a whole turn, going on past 360 degrees
    scene.Step(8);
    EXPECT_NEAR(turned(), 90.0f, 0.5f);
}

TEST(TutorialView, ShowsOnlyTheArrowAtTheIndex) {
    struct Case {
        int index;
        std::vector<bool> active;   // arrows A and B
    };
    // The list holds A, B, A: the same arrow may stand for two chapters.
    const Case cases[] = {
        {0, {true, false}}, {1, {false, true}}, {2, {true, false}}, {-1, {false, false}}, {3, {false, false}}};
    PlayerScene scene;
    Pomvale::TutorialArrow& a = MakeArrow({0.0f, 0.0f, 4.0f}, "A");
    Pomvale::TutorialArrow& b = MakeArrow({1.0f, 0.0f, 4.0f}, "B");
    auto& view = Engine::GameObject::Create("Arrows").AddComponent<Pomvale::TutorialView>();
    view.arrows = {&a, &b, &a};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        view.ShowArrow(c.index);
        EXPECT_EQ((std::vector<bool>{a.gameObject().activeSelf(), b.gameObject().activeSelf()}), c.active);
    }
}

}  // namespace
}  // namespace GameTests
