/*
 * Checks that the point coins fly to is placed in the game world so that it lines up with the
 * money icon drawn by a different camera. The scene builds the UI camera, the game camera and the
 * money view with its icon, and can leave out the UI camera or the view. A target is then created
 * and the game stepped, which triggers the placement. The tests compare screen points from both
 * cameras, or check the log and the unchanged position when a piece is absent.
 */
#include "game/depots/CoinsTarget.h"

#include <gtest/gtest.h>

#include "ECSGame/money/PlayerMoneyView.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/SceneComponents.h"
#include "game/depots/CoinsTargetDepot.h"
#include "kit/scene/CameraSwitch.h"
#include "support/LogCapture.h"
#include "tests/game/GameFixture.h"
#include "ui/TweenScale.h"

namespace GameTests {
namespace {

using Pomvale::CoinsTarget;

// The UI camera looking at the money counter's icon, and the game camera (on the camera switch)
// somewhere else, turned.
struct TargetScene {
    GameFixture game;
    // This pointer and the icon stay null when their piece is left out, so only a scene built with
    // both may use them.
    Engine::Camera* uiCamera = nullptr;
    Engine::Camera* gameCamera = nullptr;
    Engine::Transform* icon = nullptr;

    TargetScene(bool withMoneyView, bool withUiCamera) {
        game.MakeRoot();
        if (withUiCamera) {
            Engine::GameObject& ui = Engine::GameObject::Create("UICamera");
            ui.transform().SetPosition({100.0f, 0.0f, -10.0f});
            uiCamera = &ui.AddComponent<Engine::Camera>();
            uiCamera->orthographic = true;
            ui.AddComponent<Pomvale::UICamera>();
        }
        Engine::GameObject& rig = Engine::GameObject::Create("Cameras");
        rig.transform().SetPosition({0.0f, 8.0f, -6.0f});
        // With the game camera turned and set apart from the UI camera, simply copying the icon's
        // world position would not line up on screen.
        rig.transform().SetRotation(Engine::Quaternion::Euler(40.0f, 10.0f, 0.0f));
        gameCamera = &rig.AddComponent<Engine::Camera>();
        rig.AddComponent<HcUtils::CameraSwitch>();
        if (withMoneyView) {
            Engine::GameObject& view = Engine::GameObject::Create("Money");
            auto& money = view.AddComponent<HalvernTools::ECSGame::Player::Money::PlayerMoneyView>();
            Engine::GameObject& iconObject = Engine::GameObject::Create("Icon", &view.transform());
            iconObject.transform().SetPosition({102.0f, 3.5f, 0.0f});
            // The money view leads to its icon through this tween, so the tween has to sit on the
            // icon's own object.
            money.moneyIcoTween = &iconObject.AddComponent<HalvernTools::TweenScale>();
            icon = &iconObject.transform();
        }
    }
    CoinsTarget& MakeTarget() {
        Engine::GameObject& object = Engine::GameObject::Create("CoinsTarget");
        // A position away from the origin, so that a target left in place can be told from one
        // reset to zero.
        object.transform().SetPosition({1.0f, 2.0f, 3.0f});
        auto& target = object.AddComponent<CoinsTarget>();
        target.depotBehaviour = &object.AddComponent<Pomvale::CoinsTargetDepot>();
        return target;
    }
};

// Placed once, when it starts: seen through the game camera it stands where the money icon stands
// on screen through the UI camera, at the UI camera's depth. A camera moving later leaves it.
TEST(CoinsTarget, StandsUnderTheMoneyIconOnScreen) {
    TargetScene scene(true, true);
    CoinsTarget& target = scene.MakeTarget();
    scene.game.Step();
    const Engine::Vector3 iconOnScreen = scene.uiCamera->WorldToScreenPoint(scene.icon->position());
    const Engine::Vector3 targetOnScreen = scene.gameCamera->WorldToScreenPoint(target.transform().position());
    EXPECT_NEAR(targetOnScreen.x, iconOnScreen.x, 1e-2f);
    EXPECT_NEAR(targetOnScreen.y, iconOnScreen.y, 1e-2f);
    // The z of a screen point is its distance from the camera, so this compares depth as well as
    // place on screen.
    EXPECT_NEAR(targetOnScreen.z, iconOnScreen.z, 1e-3f);
    const Engine::Vector3 placed = target.transform().position();
    scene.gameCamera->transform().SetPosition({5.0f, 5.0f, 5.0f});
    scene.game.Step(3);
    // Compared without a tolerance: a placement repeated after the camera moved would give another
    // position.
    EXPECT_EQ(target.transform().position(), placed);
    // The cast converts the component to its interface pointer, the type that Depot returns.
    EXPECT_EQ(target.Depot(), static_cast<HcUtils::IDepot*>(target.GetComponent<Pomvale::CoinsTargetDepot>()));
}

TEST(CoinsTarget, WithAPieceMissingStaysWhereItIsAndSaysWhich) {
    struct Case {
        const char* name;
        bool moneyView, uiCamera;
        const char* logged;
    };
    const Case cases[] = {
        {"no money counter", false, true, "CoinsTarget: no money icon"},
        {"no UI camera", true, false, "CoinsTarget: no UI camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetScene scene(c.moneyView, c.uiCamera);
        CoinsTarget& target = scene.MakeTarget();
        // Capturing begins before the first step, because the target looks for its pieces and logs
        // the absent one when it starts.
        TestSupport::LogCapture log;
        scene.game.Step();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(target.transform().position(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    }
}

}  // namespace
}  // namespace GameTests
