/*
 * Checks the framework's debug pages against a running game root with money, locations, windows
 * and, where needed, a tutorial. FrameworkScene starts the engine with the types registered by
 * Options, builds the windows, then the root, and runs one frame so the world is initialised.
 * MakePage adds a page with its controls, after which a test presses buttons or sets toggles and
 * reads the result from the controllers, the settings or the page itself. Time speed, build mode
 * and the location count are static or reached through a shared instance, so they can carry over
 * from one scene to the next.
 */
#include "debug/FrameworkDebugViews.h"

#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/ISaveService.h"
#include "ECSGame/locations/LocationsController.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "ECSGame/tutorial/TutorialChapter.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "debug/ECSCommonDebugView.h"
#include "debug/PlayPauseView.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/Registration.h"
#include "foundation/SerializationUtils.h"
#include "services/share/Haptic.h"
#include "support/LocalMailSetup.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"
#include "ui/Window.h"
#include "ui/Windows.h"

namespace {

namespace ECS = HalvernTools::ECSGame;
using namespace HalvernTools::DebugTools;
using ECS::GameTime;

// Adds nothing to its base; it gives the registry a concrete type that the root can hold and
// money() can look up.
class PanelMoney final : public ECS::Player::Money::PlayerMoneyController {};

class PanelLocations final : public ECS::Locations::LocationsController {
public:
    // Static because the controller is not constructed by the tests: the count has to be chosen
    // before FrameworkScene starts the root.
    static inline int count = 3;
    [[nodiscard]] int locationsCount() const override { return count; }
    [[nodiscard]] bool canChangePrivate() const override { return true; }
};

class MenuWindow final : public HalvernTools::Window {};
class OtherWindow final : public HalvernTools::Window {};

// Shows the main menu after every world initialisation, as the game's root does.
class PanelRoot final : public ECS::GameRoot<PanelRoot> {
public:
    // Counts the worlds built since the scene was made: 1 after start-up, 2 after a reset.
    static inline int worldInits = 0;
    [[nodiscard]] float autosaveInterval() const override { return -1.0f; }

protected:
    // The base runs first, so the menu is shown only once the base has finished its own work. The
    // menu is looked up by type on each call and may be absent, hence the null check.
    void OnWorldInited() override {
        GameRoot::OnWorldInited();
        ++worldInits;
        if (MenuWindow* menu = HalvernTools::Window::Get<MenuWindow>()) menu->SetShown(true);
    }
    [[nodiscard]] std::unique_ptr<ECS::ISaveService> CreateSaveService() override {
        return std::make_unique<ECS::NoSaveService>();
    }
};

// Its condition is false, so it does not ask to be shown by itself; tests put it on screen by
// assigning the manager's shownChapter. Showing ends at once.
class ShownChapter final : public ECS::Tutorial::TutorialChapter {
public:
    [[nodiscard]] bool condition() override { return false; }
    [[nodiscard]] Engine::Task<void> Showing() override { co_return; }
};

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options = DebugTests::Options();
    // Replaces the callback from the shared options, so it must call the shared registration
    // itself or those types would be lost. Each test type is registered with the base it stands
    // for, which allows lookups through that base.
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        DebugTests::RegisterTypes(registry);
        registry.Class<PanelMoney, ECS::Player::Money::PlayerMoneyController>("PanelMoney", "PanelTests.PanelMoney");
        registry.Class<PanelLocations, ECS::Locations::LocationsController>("PanelLocations",
                                                                            "PanelTests.PanelLocations");
        registry.Class<MenuWindow, HalvernTools::Window>("MenuWindow", "PanelTests.MenuWindow");
        registry.Class<OtherWindow, HalvernTools::Window>("OtherWindow", "PanelTests.OtherWindow");
        registry.Class<ShownChapter, ECS::Tutorial::TutorialChapter>("ShownChapter", "PanelTests.ShownChapter");
        registry.Class<PanelRoot, ECS::GameRoot<>>("PanelRoot", "PanelTests.PanelRoot");
    };
    return options;
}

// A running root with money and three locations, a window registry with a menu and another
// window, and the framework's pages on a canvas.
struct FrameworkScene {
    // Must stay the first member: the canvas and the objects below are created inside this engine.
    TestSupport::EngineFixture engine{Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::GameObject& windowsObject = Engine::GameObject::Create("Windows", &canvas.transform());
    MenuWindow* menu = nullptr;
    OtherWindow* other = nullptr;
    PanelRoot* root = nullptr;

    FrameworkScene() {
        // The counter is static and would otherwise carry on from the previous scene.
        PanelRoot::worldInits = 0;
        // The parent stays inactive while it is filled, so that the window registry wakes with
        // both windows already beneath it. The windows themselves are switched off too, and so
        // start closed when the parent is activated.
        windowsObject.SetActive(false);
        menu = &Engine::GameObject::Create("Menu", &windowsObject.transform()).AddComponent<MenuWindow>();
        other = &Engine::GameObject::Create("Other", &windowsObject.transform()).AddComponent<OtherWindow>();
        menu->gameObject().SetActive(false);
        other->gameObject().SetActive(false);
        windowsObject.AddComponent<HalvernTools::Windows>();
        windowsObject.SetActive(true);
        // Created after the windows, because initialising the world looks up the menu to show it.
        root = &Engine::GameObject::Create("Root").AddComponent<PanelRoot>();
        // Runs the first frame, after which tests rely on exactly one initialised world and on
        // controllers that can be looked up.
        engine.StepFrame();
    }

    // The child label matters for pages that write a caption on the button, such as the one for
    // locations.
    Engine::Button& MakeButton(Engine::Transform& parent, const std::string& name) {
        Engine::RectTransform& rect = TestSupport::MakeImageRect(name, parent);
        TestSupport::MakeRect("Label", rect).gameObject().AddComponent<Engine::Label>();
        return rect.gameObject().AddComponent<Engine::Button>();
    }
    Engine::Toggle& MakeToggle(Engine::Transform& parent, const std::string& name) {
        return TestSupport::MakeImageRect(name, parent).gameObject().AddComponent<Engine::Toggle>();
    }
    // Adds a page of class T to an inactive object, lets configure set its fields, then shows it.
    template <class T, class F>
    T& MakePage(const std::string& name, F configure) {
        Engine::GameObject& object = TestSupport::MakeRect(name, canvas.rectTransform()).gameObject();
        // Adding the component to an active object would wake the page before its fields are set.
        // configure receives this object's transform as parent, so the controls it makes also wake
        // together with the page.
        object.SetActive(false);
        T& page = object.AddComponent<T>();
        configure(page, object.transform());
        object.SetActive(true);
        return page;
    }

    // Looks the controller up on each call and dereferences it unchecked, so the root must have
    // been started.
    PanelMoney& money() const { return *root->Get<PanelMoney>(); }
    PanelLocations& locations() const { return *root->Get<PanelLocations>(); }
};

TEST(GameRootDebugView, ResetClosesWindowsAndRebuildsTheWorldWithTheSameControllers) {
    FrameworkScene scene;
    auto& page =
        scene.MakePage<GameRootDebugView>("GameRootPage", [&](GameRootDebugView& view, Engine::Transform& parent) {
            view.resetButton = &scene.MakeButton(parent, "Reset");
            view.emailSaveButton = &scene.MakeButton(parent, "Mail");
        });
    ASSERT_EQ(PanelRoot::worldInits, 1);
    // A copy of the pointers, so the comparison after the reset is between object addresses: the
    // controllers must be reused, not rebuilt.
    const std::vector<ECS::Controller*> before = scene.root->controllers();
    // Together with the open window below, this gives the reset something to undo: the balance
    // must return to 0 and the window must close.
    scene.money().AddMoney(50.0, false);
    scene.other->SetShown(true);

    page.resetButton->onClick.Invoke();
    EXPECT_FALSE(scene.other->shown()) << "every window is closed";
    EXPECT_TRUE(scene.menu->shown()) << "the main menu is shown after the new world";
    EXPECT_EQ(PanelRoot::worldInits, 2);
    EXPECT_EQ(scene.root->controllers(), before) << "the same controller objects";
    EXPECT_EQ(scene.money().amount(), 0.0) << "a new world";
}

TEST(GameRootDebugView, MailsTheSaveThroughTheMailServer) {
    FrameworkScene scene;
    std::unique_ptr<TestSupport::MailSetup> mail;
    // Setting up the mail server can throw. Catching it here turns that into a test failure
    // carrying the reason.
    try {
        mail = std::make_unique<TestSupport::MailSetup>("throwaway-pw-16c");
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the button is pressed.
    std::ofstream(scene.engine.dataDir() / "SaveWorld.dat", std::ios::binary) << "save bytes";
    auto& page =
        scene.MakePage<GameRootDebugView>("GameRootPage", [&](GameRootDebugView& view, Engine::Transform& parent) {
            // Only the mail button is set, so the page must open with its reset button missing.
            view.emailSaveButton = &scene.MakeButton(parent, "Mail");
        });
    page.emailSaveButton->onClick.Invoke();
    // The press only starts the send. The messages can be read once it has finished, and nothing
    // below makes sense if it has not.
    ASSERT_TRUE(mail->RunUntilSent()) << "the send never finished";
    const auto messages = mail->server->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].content, testing::HasSubstr("from debug panel"));
    // The ten bytes written to the save file must appear in encoded form and in one unbroken run.
    EXPECT_THAT(messages[0].content, testing::HasSubstr(HalvernTools::SerializationUtils::EncodeToString(
                                         std::vector<std::uint8_t>{'s', 'a', 'v', 'e', ' ', 'b', 'y', 't', 'e', 's'})));
}

TEST(GameRootDebugView, ResetIsGreyedOutWhileATutorialChapterShows) {
    struct Case {
        const char* name;
        bool manager;
        bool chapterShown;
        bool resetClickable;
    };
    // Both a missing manager and a manager whose shownChapter is null leave the button usable;
    // only a chapter on screen blocks it.
    const Case cases[] = {{"no tutorial manager", false, false, true},
                          {"manager without a chapter", true, false, true},
                          {"a chapter on screen", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameworkScene scene;
        if (c.manager) {
            Engine::GameObject& tutorial = Engine::GameObject::Create("Tutorial");
            auto& manager = tutorial.AddComponent<ECS::Tutorial::TutorialManager>();
            // Assigned before the page is made, and no frame is stepped afterwards, so the page
            // must work out the button's state as it is shown.
            if (c.chapterShown) manager.shownChapter = &tutorial.AddComponent<ShownChapter>();
        }
        auto& page =
            scene.MakePage<GameRootDebugView>("GameRootPage", [&](GameRootDebugView& view, Engine::Transform& parent) {
                view.resetButton = &scene.MakeButton(parent, "Reset");
            });
        EXPECT_EQ(page.resetButton->interactable, c.resetClickable);
    }
}

// The page marks the speed in use: after each press exactly the pressed button has the chosen
// colour and the others keep their own; a speed set elsewhere is followed while the page shows.
TEST(GameTimeDebugView, OnlyTheChosenSpeedsButtonIsMarked) {
    FrameworkScene scene;
    // Must differ from the page's mark colour, or marked() could not tell an unmarked button from
    // a marked one.
    const Engine::Color own{0.3f, 0.5f, 0.8f, 1.0f};
    auto& page = scene.MakePage<GameTimeDebugView>("TimePage", [&](GameTimeDebugView& view, Engine::Transform& parent) {
        // Pointers to the page's fields, in the same order as names, so one loop can fill all six.
        // The buttons array below keeps this order too, and the rows refer to it by index.
        Engine::Handle<Engine::Button>* fields[] = {&view.xDot25, &view.xDot50, &view.x1, &view.x2, &view.x4, &view.x8};
        const char* names[] = {"x0.25", "x0.5", "x1", "x2", "x4", "x8"};
        for (int i = 0; i < 6; ++i) {
            Engine::Button& button = scene.MakeButton(parent, names[i]);
            button.targetGraphic = button.gameObject().GetComponent<Engine::Image>();
            button.targetGraphic->color = own;
            *fields[i] = &button;
        }
    });
    Engine::Button* buttons[] = {page.xDot25.Get(), page.xDot50.Get(), page.x1.Get(),
                                 page.x2.Get(),     page.x4.Get(),     page.x8.Get()};
    // Returns the names of the buttons in the mark colour and, on the way, expects each remaining
    // one to have its own colour back. A mark left behind by an earlier press therefore shows up
    // as an extra name.
    const auto marked = [&buttons, &own] {
        std::vector<std::string> names;
        for (const Engine::Button* button : buttons) {
            if (button->targetGraphic->color == GameTimeDebugView::chosenSpeedColor) {
                names.push_back(button->gameObject().name());
            } else {
                EXPECT_EQ(button->targetGraphic->color, own) << button->gameObject().name();
            }
        }
        return names;
    };
    EXPECT_THAT(marked(), testing::ElementsAre("x1")) << "the normal speed when the page opens";
    // Starts away from x1, which is marked at opening, and never repeats a speed, so every press
    // has to move the mark.
    const struct {
        int index;
        const char* name;
        float speed;
    } rows[] = {{5, "x8", 8.0f}, {0, "x0.25", 0.25f}, {1, "x0.5", 0.5f},
                {3, "x2", 2.0f}, {4, "x4", 4.0f},     {2, "x1", 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        buttons[row.index]->onClick.Invoke();
        // Checked without stepping a frame: a press must move the mark at once.
        EXPECT_THAT(marked(), testing::ElementsAre(row.name));
        EXPECT_EQ(page.chosenSpeedButton(), buttons[row.index]);
        EXPECT_FLOAT_EQ(ECS::DebugSettings::instance().timeSpeed(), row.speed);
    }
    ECS::DebugSettings::instance().SetTimeSpeed(4.0f);
    // A speed set outside the page is noticed only when a frame runs.
    scene.engine.StepFrame();
    EXPECT_THAT(marked(), testing::ElementsAre("x4")) << "a speed chosen elsewhere";
    // No button stands for 3, so the mark must be removed, not left on x4 or moved to the nearest
    // speed.
    ECS::DebugSettings::instance().SetTimeSpeed(3.0f);
    scene.engine.StepFrame();
    EXPECT_THAT(marked(), testing::IsEmpty()) << "a speed without a button marks none";
    EXPECT_EQ(page.chosenSpeedButton(), nullptr);
}

TEST(GameTimeDebugView, SpeedButtonsKeepAHardPause) {
    FrameworkScene scene;
    // Only three of the speed buttons are set, so the page must also cope with missing ones.
    auto& page = scene.MakePage<GameTimeDebugView>("TimePage", [&](GameTimeDebugView& view, Engine::Transform& parent) {
        view.x1 = &scene.MakeButton(parent, "x1");
        view.x8 = &scene.MakeButton(parent, "x8");
        view.xDot25 = &scene.MakeButton(parent, "x0.25");
        view.disabledByReleaseParent = &TestSupport::MakeRect("ReleaseOnly", parent).gameObject();
    });
    EXPECT_FALSE(page.disabledByReleaseParent->activeSelf());
    GameTime::Pause();
    // Choosing a speed during the pause must not end it, but the choice is kept: after Unpause the
    // time scale is eight times the root's own speed.
    page.x8->onClick.Invoke();
    EXPECT_TRUE(GameTime::paused()) << "a hard pause stays";
    GameTime::Unpause();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 8.0f * scene.root->timeSpeed());
    page.xDot25->onClick.Invoke();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.25f);
    // The chosen speed lives in shared settings, so it is put back to normal for later tests.
    page.x1->onClick.Invoke();
}

TEST(GameTimeDebugView, ShowPauseToggleInEveryBuildAndRefreshWritesNothing) {
    struct Case {
        const char* name;
        HalvernTools::BuildModeType mode;
        bool clickable;
        bool shown;   // as the toggle shows it
    };
    // The toggle is visible in both builds. In a release build it is off and cannot be clicked,
    // whatever the default elsewhere.
    const Case cases[] = {{"develop build", HalvernTools::BuildModeType::Develop, true, true},
                          {"release build", HalvernTools::BuildModeType::Release, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameworkScene scene;
        // Set before the page is made, because the page reads the mode when it is shown.
        HalvernTools::BuildModeSettings::instance()._mode = c.mode;
        auto& page =
            scene.MakePage<GameTimeDebugView>("TimePage", [&](GameTimeDebugView& view, Engine::Transform& parent) {
                view.showPause = &scene.MakeToggle(parent, "ShowPause");
            });
        EXPECT_TRUE(page.showPause->gameObject().activeInHierarchy()) << "visible in every build";
        EXPECT_EQ(page.showPause->interactable, c.clickable);
        EXPECT_EQ(page.showPause->isOn(), c.shown);
        // Filling in the toggle must not count as a click; otherwise just opening the page would
        // store a preference.
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayPauseView::key)) << "showing the page stores nothing";
        if (c.clickable) {
            // A real change, in contrast, has to reach the stored setting that ShownInDebug reads.
            page.showPause->SetIsOn(false);
            EXPECT_FALSE(PlayPauseView::ShownInDebug());
        }
        // The mode is shared by the whole process, so a release case must not leak into later
        // tests.
        HalvernTools::BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Develop;
    }
}

TEST(TutorialDebugView, ToggleAndShownChapter) {
    FrameworkScene scene;
    ECS::Tutorial::TutorialSettings::instance().setEnabled(true);
    auto& page =
        scene.MakePage<TutorialDebugView>("TutorialPage", [&](TutorialDebugView& view, Engine::Transform& parent) {
            view.tutorialEnabled = &scene.MakeToggle(parent, "Enabled");
            view.shownChaprter = &TestSupport::MakeRect("Chapter", parent).gameObject().AddComponent<Engine::Label>();
        });
    // The chapter text is checked after a frame, and no tutorial manager exists yet, so the page
    // must handle its absence.
    scene.engine.StepFrame();
    EXPECT_TRUE(page.tutorialEnabled->isOn());
    EXPECT_EQ(page.shownChaprter->text, "no chapter shown");
    page.tutorialEnabled->SetIsOn(false);
    EXPECT_FALSE(ECS::Tutorial::TutorialSettings::instance().enabled());

    // Created while the page is already open: the page must find a manager that appears later and
    // show its chapter's name on the next frame.
    Engine::GameObject& tutorial = Engine::GameObject::Create("Tutorial");
    auto& manager = tutorial.AddComponent<ECS::Tutorial::TutorialManager>();
    manager.shownChapter = &tutorial.AddComponent<ShownChapter>();
    scene.engine.StepFrame();
    EXPECT_EQ(page.shownChaprter->text, "ShownChapter");
}

// The page builds its buttons from a single template, one for each of the three locations.
TEST(LocationsDebugView, OneButtonPerLocationWithTheCurrentGreyed) {
    FrameworkScene scene;
    auto& page =
        scene.MakePage<LocationsDebugView>("LocationsPage", [&](LocationsDebugView& view, Engine::Transform& parent) {
            view.buttonTemplate = &scene.MakeButton(parent, "Go");
        });
    const auto buttons = [&] {
        std::vector<std::string> shown;
        for (const auto& button : page.buttons) {
            // Inactive buttons may remain in the list; only those the user can see are compared.
            if (!button->gameObject().activeSelf()) continue;
            shown.push_back(button->gameObject().GetComponentInChildren<Engine::Label>()->text +
                            (button->interactable ? "" : " (current)"));
        }
        return shown;
    };
    EXPECT_THAT(buttons(), testing::ElementsAre("go to location 0 (current)", "go to location 1", "go to location 2"));
    // The press both changes the location and refreshes the page without a frame, so the greyed
    // button moves from 0 to 2 immediately.
    page.buttons[2]->onClick.Invoke();
    EXPECT_EQ(scene.locations().currLocationInd(), 2);
    EXPECT_THAT(buttons(), testing::ElementsAre("go to location 0", "go to location 1", "go to location 2 (current)"));
}

TEST(PlayerMoneyDebugView, MultipliesAndDividesByTen) {
    struct Case {
        double start;
        bool multiply;
        double expected;
    };
    // Zero is the special case: multiplying or dividing it would give 0 for ever, so either button
    // turns it into 1.
    const Case cases[] = {{5.0, true, 50.0}, {50.0, false, 5.0}, {0.0, false, 1.0}, {0.0, true, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.multiply ? " x10" : " /10"));
        FrameworkScene scene;
        scene.money().AddMoney(c.start, false);
        auto& page = scene.MakePage<PlayerMoneyDebugView>("MoneyPage",
                                                          [&](PlayerMoneyDebugView& view, Engine::Transform& parent) {
                                                              view.x10 = &scene.MakeButton(parent, "x10");
                                                              view.div10 = &scene.MakeButton(parent, "div10");
                                                          });
        (c.multiply ? page.x10 : page.div10)->onClick.Invoke();
        EXPECT_DOUBLE_EQ(scene.money().amount(), c.expected);
    }
}

// Compares the toggles with what Haptic reports instead of fixed values, so the test holds on
// machines with and without vibration.
TEST(HapticsDebugView, ShowingThePageStoresNoVibrationSetting) {
    FrameworkScene scene;
    auto& page =
        scene.MakePage<HapticsDebugView>("HapticsPage", [&](HapticsDebugView& view, Engine::Transform& parent) {
            view.available = &scene.MakeToggle(parent, "Available");
            view.on = &scene.MakeToggle(parent, "On");
            view.logs = &scene.MakeToggle(parent, "Logs");
            view.playLight = &scene.MakeButton(parent, "Light");
        });
    // This toggle only displays whether vibration exists and can never be clicked; the on toggle
    // can be, but only where vibration is available.
    EXPECT_FALSE(page.available->interactable);
    EXPECT_EQ(page.available->isOn(), HalvernTools::Haptic::available());
    EXPECT_EQ(page.on->interactable, HalvernTools::Haptic::available());
    // Hiding and showing again makes the page fill its toggles a second time. If that fired their
    // change handlers, the vibration key would now be stored.
    page.gameObject().SetActive(false);
    page.gameObject().SetActive(true);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(HalvernTools::Haptic::prefsKey)) << "a refresh writes nothing back";
    page.logs->SetIsOn(true);
    EXPECT_TRUE(HalvernTools::HapticSettings::instance().log);
    TestSupport::LogCapture log;
    page.playLight->onClick.Invoke();
}

TEST(ECSCommonDebugView, FixedSectionsAndTheSameControlsOnOneScreen) {
    FrameworkScene scene;
    // Set before the view is shown, so that the toggle has a known value to pick up.
    ECS::Tutorial::TutorialSettings::instance().setEnabled(false);
    Engine::GameObject& object = TestSupport::MakeRect("Common", scene.canvas.rectTransform()).gameObject();
    // Kept inactive while the fields are filled, since the view decides on its sections when it
    // wakes.
    object.SetActive(false);
    auto& view = object.AddComponent<ECSCommonDebugView>();
    const auto section = [&](const char* name) {
        return &TestSupport::MakeRect(name, object.transform()).gameObject();
    };
    view.gameRootParent = section("GameRoot");
    view.moneyParent = section("Money");
    view.levelParent = section("Level");
    view.locationsParent = section("Locations");
    view.timeParent = section("Time");
    view.bonusParent = section("Bonus");
    view.resetButton = &scene.MakeButton(object.transform(), "Reset");
    view.tutorialToggle = &scene.MakeToggle(object.transform(), "Tutorial");
    object.SetActive(true);

    std::vector<bool> shown;
    for (const auto* parent : {&view.gameRootParent, &view.moneyParent, &view.levelParent, &view.locationsParent,
                               &view.timeParent, &view.bonusParent}) {
        shown.push_back((*parent)->activeSelf());
    }
    // In the order of the list above: level and bonus are hidden although their objects are set,
    // while the other four are shown.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, true, false}));
    EXPECT_TRUE(view.resetButton->interactable);
    EXPECT_FALSE(view.tutorialToggle->isOn());
    // Reopening must leave the toggle connected, so that the change below still reaches the
    // tutorial settings.
    object.SetActive(false);
    object.SetActive(true);
    view.tutorialToggle->SetIsOn(true);
    EXPECT_TRUE(ECS::Tutorial::TutorialSettings::instance().enabled());

    // The handlers are called directly, as no buttons for them are set on this view. The first
    // moves from location 0 to 1.
    view.OnNextLocationPressed();
    EXPECT_EQ(scene.locations().currLocationInd(), 1);
    view.OnDiv10Pressed();
    EXPECT_DOUBLE_EQ(scene.money().amount(), 1.0) << "a balance of 0 divided by ten gives 1";
    view.OnX2TimePressed();
    EXPECT_FLOAT_EQ(ECS::DebugSettings::instance().timeSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 2.0f * scene.root->timeSpeed());
    // Returns the shared speed to normal for the tests that follow.
    view.OnX1TimePressed();
}

TEST(ECSCommonDebugView, NextLocationStaysWithinTheAuthoredLocations) {
    struct Case {
        const char* name;
        int count;
        int from;
        int expected;
    };
    // Only an index from 0 up to the one before the last moves on by one; other indexes go to 0.
    // Wrapping with (from + 1) % count is not enough, since index 7 of 3 locations would give 2
    // instead of 0. The cases at INT_MAX also require the range check to come before the addition,
    // because INT_MAX + 1 overflows a signed int. With no locations the index must stay as it is,
    // and dividing by the count would fail.
    const Case cases[] = {
        {"the first to the second", 3, 0, 1},
        {"the one before the last to the last", 3, 1, 2},
        {"the last back to the first", 3, 2, 0},
        {"a single location stays", 1, 0, 0},
        {"no location shown to the first", 3, -1, 0},
        {"an index past the authored ones to the first", 3, 7, 0},
        {"no locations: nothing changes", 0, 0, 0},
        {"from the largest index to the first", 3, INT_MAX, 0},
        {"from the smallest index to the first", 3, INT_MIN, 0},
        {"the most locations there can be: on by one", INT_MAX, INT_MAX - 2, INT_MAX - 1},
        {"the most locations there can be: the last back to the first", INT_MAX, INT_MAX - 1, 0},
        {"the most locations there can be: from the largest index to the first", INT_MAX, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to precede the scene, whose root starts up with this count.
        PanelLocations::count = c.count;
        FrameworkScene scene;
        scene.locations().DebugChangeLocation(c.from);
        Engine::GameObject& object = TestSupport::MakeRect("Common", scene.canvas.rectTransform()).gameObject();
        // Added to an active object with no fields set, so the view must work without sections or
        // controls.
        auto& view = object.AddComponent<ECSCommonDebugView>();
        view.OnNextLocationPressed();
        EXPECT_EQ(scene.locations().currLocationInd(), c.expected);
    }
    // Restores the default count, which tests in this file expect when they do not set one.
    PanelLocations::count = 3;
}

}  // namespace
