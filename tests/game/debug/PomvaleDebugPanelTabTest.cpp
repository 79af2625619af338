/*
 * Runs the game's developer page against a real root and checks that its camera index, theme set
 * and money skin controls reach the game. A shared scene stores a camera index in the general
 * config, builds the cameras and the page, and steps once so that the page starts from that index.
 * The tests then call the page or click its buttons, and compare the config, the label, the active
 * camera objects and the button colours. The config and the active theme set are reached through
 * static access, so the scene sets its starting values before the page is created.
 */
#include "game/debug/PomvaleDebugPanelTab.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rig/VirtualCamera.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/levels/PomvaleMoneySkinController.h"
#include "kit/scene/CameraSwitch.h"
#include "kit/scene/ThemeSet.h"
#include "tests/debug/DebugTestScene.h"
#include "tests/game/GameFixture.h"

namespace {

using DebugTests::Awoken;
using Pomvale::PomvaleDebugPanelTab;

// The game with its root, five virtual cameras under a camera switch (unless left out), a theme
// set, and the game's page with a label, three theme-set buttons and the skin button.
struct TabScene {
    GameTests::GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    HcUtils::CameraSwitch* cameras = nullptr;
    // Awoken ahead of the page, which marks the active set's button when it opens. The three sets
    // match the three buttons made below.
    HcUtils::ThemeSet& themes = Awoken<HcUtils::ThemeSet>("Themes", [](HcUtils::ThemeSet& set) {
        set.startSet = 0;
        set.setsCount = 3;
    });
    Engine::Canvas& canvas = TestSupport::MakeCanvas("Panel");
    PomvaleDebugPanelTab* page = nullptr;

    explicit TabScene(int storedIndex = 0, int virtualCameras = 5) {
        // Written for every scene, so no test depends on an index left by another, and before the
        // page exists, because its start step reads the value.
        Pomvale::PomvaleGeneralConfig::instance()->CameraIndex = storedIndex;
        if (virtualCameras > 0) {
            cameras = &Awoken<HcUtils::CameraSwitch>("Cameras", [virtualCameras](HcUtils::CameraSwitch& cameraSwitch) {
                cameraSwitch.gameObject().AddComponent<Engine::Camera>();
                // The virtual cameras are only created as children here. The switch fills its own
                // camera list, which ActiveCameras reads later.
                for (int i = 0; i < virtualCameras; ++i) {
                    Engine::GameObject::Create("Virtual" + std::to_string(i), &cameraSwitch.transform())
                        .AddComponent<Engine::VirtualCamera>();
                }
            });
        }
        page = &Awoken<PomvaleDebugPanelTab>(
            "GamePage",
            [this](PomvaleDebugPanelTab& tab) {
                tab.cameraIndex =
                    &TestSupport::MakeRect("Index", canvas.transform()).gameObject().AddComponent<Engine::Label>();
                // A button's place in the list is the number of the set it activates, so the order
                // matters.
                for (int i = 0; i < 3; ++i) tab.skinSetButtons.emplace_back(&MakeButton("Set" + std::to_string(i)));
                tab.changeSkinBtn = &MakeButton("Skin");
            },
            &canvas.transform());
        game.Step(1);   // the page's start step
    }

    Engine::Button& MakeButton(const std::string& name) {
        return TestSupport::MakeImageRect(name, canvas.transform()).gameObject().AddComponent<Engine::Button>();
    }
    [[nodiscard]] int Stored() const { return Pomvale::PomvaleGeneralConfig::instance()->CameraIndex; }
    // Needs a scene built with cameras: with a count of zero the switch pointer stays null.
    [[nodiscard]] std::vector<bool> ActiveCameras() const {
        std::vector<bool> active;
        for (const auto& camera : cameras->cameras) active.push_back(camera->gameObject().activeSelf());
        return active;
    }
    // A button counts as marked only when its normal and selected colours are both green, so a
    // half-finished marking reads as false.
    [[nodiscard]] std::vector<bool> GreenButtons() const {
        std::vector<bool> green;
        for (const auto& button : page->skinSetButtons) {
            green.push_back(button->colors.normalColor == Engine::Color::green &&
                            button->colors.selectedColor == Engine::Color::green);
        }
        return green;
    }
};

TEST(PomvaleDebugPanelTab, StepsThroughTheFiveCamerasBothWays) {
    struct Case {
        const char* name;
        int stored;
        std::vector<int> steps;
        int expected;
    };
    // Stored indices wrap into 0 to 4: 12 leaves 2, while -7 has remainder -2 and becomes 3, as
    // does -2147483647. Steps of 7 and -9 from 1 count as +1 and -1, going to 2 and back to 1;
    // unclamped they would end at 4.
    const Case cases[] = {
        {"next from 4 wraps to 0", 4, {1}, 0},       {"previous from 0 wraps to 4", 0, {-1}, 4},
        {"steps are clamped to one", 1, {7, -9}, 1}, {"a stored index past the list", 12, {}, 2},
        {"a negative stored index", -7, {}, 3},      {"a stored index far below zero", -2147483647, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabScene scene(c.stored);
        // Cases without steps check the start alone, which must already write the wrapped index
        // back to the config.
        for (const int step : c.steps) scene.page->ChangeCameraIndex(step);
        EXPECT_EQ(scene.Stored(), c.expected);
        EXPECT_EQ(scene.page->cameraIndex->text, std::to_string(c.expected));
        // Exactly one camera may be active, so the whole list is compared and not just the chosen
        // entry.
        std::vector<bool> expectedActive(5, false);
        expectedActive[static_cast<std::size_t>(c.expected)] = true;
        EXPECT_EQ(scene.ActiveCameras(), expectedActive);
    }
}

TEST(PomvaleDebugPanelTab, StartingShowsTheStoredCameraWithoutChangingIt) {
    TabScene scene(3);
    EXPECT_EQ(scene.page->cameraIndex->text, "3");
    EXPECT_EQ(scene.ActiveCameras(), (std::vector<bool>{false, false, false, true, false}));
    // The page has already started in the scene's constructor. A second start must leave the index
    // at 3, from where the calls below go to 4, 3 and 2.
    scene.page->Start();
    EXPECT_EQ(scene.Stored(), 3);
    scene.page->NextCamera();
    scene.page->PreviousCamera();
    scene.page->PreviousCamera();
    EXPECT_EQ(scene.Stored(), 2);
}

TEST(PomvaleDebugPanelTab, WithoutACameraSwitchTheIndexStillChanges) {
    TabScene scene(4, 0);
    scene.page->NextCamera();
    EXPECT_EQ(scene.Stored(), 0);
    EXPECT_EQ(scene.page->cameraIndex->text, "0");
    scene.page->PreviousCamera();
    EXPECT_EQ(scene.Stored(), 4) << "five cameras are assumed";
}

// The wrap uses the number of cameras found, not a fixed five: with two cameras a stored 3 becomes
// 1, and the next step returns to 0.
TEST(PomvaleDebugPanelTab, IndicesWrapOverTheScenesOwnCameras) {
    TabScene scene(3, 2);
    EXPECT_EQ(scene.Stored(), 1);
    EXPECT_EQ(scene.ActiveCameras(), (std::vector<bool>{false, true}));
    scene.page->NextCamera();
    EXPECT_EQ(scene.ActiveCameras(), (std::vector<bool>{true, false}));
}

TEST(PomvaleDebugPanelTab, ThemeSetButtonsSwitchSetsAndMarkTheActiveOne) {
    TabScene scene;
    EXPECT_EQ(scene.GreenButtons(), (std::vector<bool>{true, false, false}));
    scene.page->skinSetButtons[2]->onClick.Invoke();
    EXPECT_EQ(HcUtils::ThemeSet::activeSet, 2);
    EXPECT_EQ(scene.GreenButtons(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(scene.page->skinSetButtons[0]->colors.pressedColor, Engine::ColorBlock{}.pressedColor)
        << "other colours stay";
    // The set changes without going through the page, so its buttons catch up only when the page
    // object is switched off and on again.
    scene.themes.ActivateSet(1);
    scene.page->gameObject().SetActive(false);
    scene.page->gameObject().SetActive(true);
    EXPECT_EQ(scene.GreenButtons(), (std::vector<bool>{false, true, false})) << "reopening marks the active set";
}

TEST(PomvaleDebugPanelTab, TheSkinButtonCyclesTheMoneySkins) {
    TabScene scene;
    auto* skins = scene.root.Get<Pomvale::PomvaleMoneySkinController>();
    ASSERT_NE(skins, nullptr);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        scene.page->changeSkinBtn->onClick.Invoke();
        seen.push_back(skins->activeSkinInd());
    }
    // Starting from skin 0, three clicks go through 1 and 2 and back to 0; the fourth shows that
    // the cycle carries on after the wrap.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

}  // namespace
