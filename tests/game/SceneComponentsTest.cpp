/*
 * Tests the small components a scene is wired from: scene loading, ending a level, passing taps
 * on, turning an object, sharing a config value, the window backdrop, and the camera and skin
 * links. Objects that need references are created inactive, given their fields and then activated,
 * so that a component never wakes half wired. Two recorder components take the place of real views
 * and note the calls that reach them.
 */
#include "game/SceneComponents.h"

#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/Level.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/PomvaleBindings.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/PomvaleWindows.h"
#include "game/levels/PomvaleLevelsController.h"
#include "game/levels/PomvaleMoneySkinController.h"
#include "kit/depots/BaseDepot.h"
#include "kit/scene/CameraSwitch.h"
#include "kit/scene/ISkinSettable.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HalvernTools::Windows;
using HalvernTools::ECSGame::Level;

// Records every pointer-down it is handed.
class DownRecorder final : public Engine::Component, public Engine::IPointerDownHandler {
public:
    std::vector<int> pointers;
    void OnPointerDown(Engine::PointerEventData& eventData) override { pointers.push_back(eventData.pointerId); }
};

// A skinnable view that records the skins it is shown.
class SkinRecorder final : public Engine::Component, public HcUtils::ISkinSettable {
public:
    std::vector<int> shown;
    void SetSkin(int index) override { shown.push_back(index); }
};

TEST(Loader, LoadsTheGameSceneTheMomentItIsCreated) {
    GameFixture game;
    game.engine.WriteAsset("Scenes/Boot.json", R"({"objects": [{"id": 1, "name": "Boot"}]})");
    game.engine.WriteAsset("Scenes/Garden.json", R"({"objects": [{"id": 1, "name": "Garden"}]})");
    Engine::SceneService& scenes = game.engine.runtime().scenes();
    // The order of the list gives the build indices, Boot 0 and Garden 1, and 1 is the index that
    // the loader has to end on.
    scenes.SetBuildScenes({"Scenes/Boot.json", "Scenes/Garden.json"});
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    Engine::GameObject::Create("Loader").AddComponent<Pomvale::Loader>();
    game.Step();
    EXPECT_EQ(scenes.activeScene().buildIndex, 1);
    EXPECT_EQ(scenes.activeScene().name, "Garden");
}

TEST(GameManager, WinAndLoseEndThePlayedLevel) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    auto& manager = Engine::GameObject::Create("Manager").AddComponent<Pomvale::GameManager>();
    EXPECT_EQ(Pomvale::GameManager::instance(), &manager);
    manager.OnPlay();
    // The manager's OnPlay starts no level: the state stays in the menu until the levels
    // controller itself is told to play.
    EXPECT_EQ(root.levels->state(), Level::State::inMenu);
    root.levels->Play();
    manager.DoWin();
    EXPECT_EQ(root.levels->state(), Level::State::win);
    // A level that was won has to be left for the menu and started anew, so that DoLose acts on a
    // level being played.
    root.levels->GoToMenu();
    root.levels->Play();
    manager.DoLose();
    EXPECT_EQ(root.levels->state(), Level::State::lose);
}

TEST(PointerDownTransfer, ATapOnTheAreaPressesThePlayButton) {
    GameFixture game;
    Engine::GameObject& buttonObject = Engine::GameObject::Create("Play");
    buttonObject.SetActive(false);
    auto& button = buttonObject.AddComponent<Engine::Button>();
    auto& graphic = buttonObject.AddComponent<Engine::Image>();
    button.targetGraphic = &graphic;
    auto& recorder = buttonObject.AddComponent<DownRecorder>();
    buttonObject.SetActive(true);

    Engine::GameObject& area = Engine::GameObject::Create("TapArea");
    area.SetActive(false);
    auto& transfer = area.AddComponent<Pomvale::PointerDownTransfer>();
    transfer.playButton = &button;
    area.SetActive(true);
    // Waking the transfer turns off raycasts on the button's graphic, which leaves the tap to the
    // area in front of it.
    EXPECT_FALSE(graphic.raycastTarget);

    Engine::PointerEventData down;
    down.pointerId = 7;
    transfer.OnPointerDown(down);
    // The event is passed on with its pointer id, 7, and exactly once.
    EXPECT_EQ(recorder.pointers, (std::vector<int>{7}));
}

TEST(TransformRotator, TurnsItsTargetByItsSpeedPerSecond) {
    GameFixture game;
    Engine::GameObject& turned = Engine::GameObject::Create("Turned");
    auto& rotator = Engine::GameObject::Create("Rotator").AddComponent<Pomvale::TransformRotator>();
    rotator.target = &turned.transform();
    rotator.rotation = {0.0f, 90.0f, 0.0f};
    // Sixteen steps make half a second, so each step is 1/32 s, and 90 degrees a second turns the
    // target by 45.
    game.Step(16);   // half a second
    EXPECT_NEAR(turned.transform().eulerAngles().y, 45.0f, 0.01f);
    Engine::GameObject::Create("Idle").AddComponent<Pomvale::TransformRotator>();   // no target: nothing
    game.Step();
}

TEST(PomvaleGeneralConfig, HandsItsVibrationIntervalToEveryDepot) {
    GameFixture game;
    game.MakeScene();
    EXPECT_EQ(HcUtils::BaseDepot::HapticInterval(), 0.25f);
    Pomvale::PomvaleGeneralConfig::instance()->minHapticInterval = 0.6f;   // the developer panel edits it
    game.Step();
    EXPECT_EQ(HcUtils::BaseDepot::HapticInterval(), 0.6f);
    // The interval belongs to the depot class and not to one depot, so it outlives this fixture.
    // The edit is undone and stepped through once more, or later tests would run with 0.6.
    Pomvale::PomvaleGeneralConfig::instance()->minHapticInterval = 0.25f;
    game.Step();
}

// A window made after the registry woke; it joins the registry's list by hand.
template <class W>
W& AddWindow(HalvernTools::Windows& windows, const char* name) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &windows.transform());
    // The window is handed back hidden; the caller decides when to show it with SetShown.
    object.SetActive(false);
    W& window = object.AddComponent<W>();
    windows.windows.emplace_back(&window);
    return window;
}

TEST(PomvaleWindows, TheBackdropShowsForOtherWindowsButNotTheMainMenu) {
    GameFixture game;
    game.MakeRoot();
    auto& windows = dynamic_cast<Pomvale::PomvaleWindows&>(HalvernTools::Windows::Require());
    EXPECT_FALSE(windows.backShown());   // the main menu is up
    game.mainMenu().SetShown(false);
    // With the main menu closed and another window up, the backdrop is wanted.
    AddWindow<Pomvale::PomvaleGDPRWindow>(windows, "Consent").SetShown(true);
    EXPECT_TRUE(windows.backShown());
    // Only the main menu's class exactly hides it: a shown subclass of it does not.
    Windows::CloseAll();
    // This class derives from the main menu's, so a check by dynamic_cast would wrongly treat it
    // as the menu; an exact type comparison is what passes here.
    AddWindow<Pomvale::PomvaleMainMenuWindow>(windows, "MenuLike").SetShown(true);
    EXPECT_TRUE(windows.backShown());
    Windows::CloseAll();
    game.mainMenu().SetShown(true);
    EXPECT_FALSE(windows.backShown());
}

TEST(PomvaleBindings, TheBillboardFacesTheSwitchCameraAndTheSkinLinkFollowsMoneySkins) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    auto& billboard = Engine::GameObject::Create("Billboard").AddComponent<Pomvale::PomvaleBillboard>();
    // No camera switch exists yet, so the answer is null. The same billboard finds the camera
    // further down, which shows that it does not hold on to the early null.
    EXPECT_EQ(billboard.Camera(), nullptr);
    Engine::GameObject& rig = Engine::GameObject::Create("Cameras");
    // Kept inactive until both components are on it, so that the switch wakes with its camera
    // beside it.
    rig.SetActive(false);
    auto& camera = rig.AddComponent<Engine::Camera>();
    rig.AddComponent<HcUtils::CameraSwitch>();
    rig.SetActive(true);
    EXPECT_EQ(billboard.Camera(), &camera);

    Engine::GameObject& character = Engine::GameObject::Create("Character");
    character.SetActive(false);
    auto& view = character.AddComponent<SkinRecorder>();
    auto& setter = character.AddComponent<Pomvale::PomvaleCharacterSkinSetter>();
    setter.skin = &view;
    character.SetActive(true);
    game.Step();
    root.Get<Pomvale::PomvaleMoneySkinController>()->ActivateSkin(2);
    // Skin 0 arrives when the setter is activated and stepped, before a skin has been chosen, and
    // 2 follows from ActivateSkin. A setter that merely listened for changes would miss the 0.
    EXPECT_EQ(view.shown, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace GameTests
