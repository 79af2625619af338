#include "debug/ModuleDebugViews.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/levels/MainMenuWindow.h"
#include "foundation/HVNGameRoot.h"
#include "services/input/TouchesView.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"
#include "tests/game/GameFixture.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;
using testing::ElementsAre;

TEST(ModuleDebugViews, PagesTakeTheirPlacesInThePanel) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    struct Case {
        const DebugPanelItemView* page;
        const char* tab;
        const char* module;
        bool wholeTab;
        float priority;
    };
    const auto make = []<class T>(T*) -> const DebugPanelItemView* {
        return &Engine::GameObject::Create("Page").AddComponent<T>();
    };
    const Case cases[] = {
        {make(static_cast<TouchesDebugView*>(nullptr)), "common", "TOUCHES", false, -1.0f},
        {make(static_cast<ShareDebugView*>(nullptr)), "common", "SHARE", false, -1.0f},
        {make(static_cast<InternetDebugView*>(nullptr)), "common", "internet", false, 0.0f},
        {make(static_cast<WindowsDebugView*>(nullptr)), "common", "WINDOWS", false, -0.5f},
        {make(static_cast<AdsDebugView*>(nullptr)), "Ads", "ADS", true, -1.0f},
        {make(static_cast<RateAppAdvancedDebugView*>(nullptr)), "ECS", "RATE_APP_ADVANCED", false, -0.5f},
        {make(static_cast<LocalizationDebugView*>(nullptr)), "common", "LOCALIZATION", false, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(c.page->whereToShow(), (DebugPanelPlace{c.tab, c.module}));
        EXPECT_EQ(c.page->wholeTab(), c.wholeTab);
        EXPECT_FLOAT_EQ(c.page->sortPriority(), c.priority);
    }
}

TEST(InternetDebugView, TypedSecondsBecomeTheSimulatedDelay) {
    struct Case {
        const char* typed;
        float delay;
    };
    const Case cases[] = {{"1.5", 1.5f}, {" 2 ", 2.0f}, {"", 0.5f}, {"a", 0.5f}, {"1.5s", 0.5f}, {"inf", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestSupport::EngineFixture engine{DebugTests::Options()};
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        Engine::InputField& input =
            TestSupport::MakeImageRect("Input", canvas.transform()).gameObject().AddComponent<Engine::InputField>();
        auto& page = Awoken<InternetDebugView>("Internet", [&input](InternetDebugView& view) { view.input = &input; });
        EXPECT_EQ(input.text(), "0.5");
        page.gameObject().SetActive(false);
        page.gameObject().SetActive(true);   // showing again registers no second handler that matters
        input.SetText(c.typed);
        EXPECT_FLOAT_EQ(HalvernTools::HVNSettings::instance().simulatedInternetDelay, c.delay);
    }
}

TEST(ShareDebugView, SharesWhatWasTypedAndLogsTheOutcome) {
    struct Case {
        const char* text;
        const char* title;
        Engine::ShareResult outcome;
        const char* logged;
    };
    const Case cases[] = {
        {"Look at my garden", "Pomvale", Engine::ShareResult::Shared, "'share' called from debug panel, result = true"},
        {"", "", Engine::ShareResult::NotShared, "'share' called from debug panel, result = false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        GameTests::GameFixture game;
        game.devices.share->outcome = c.outcome;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        auto input = [&canvas](const char* name) {
            return &TestSupport::MakeImageRect(name, canvas.transform())
                        .gameObject()
                        .AddComponent<Engine::InputField>();
        };
        Engine::InputField* text = input("Text");
        Engine::InputField* title = input("Title");
        Engine::Button& button =
            TestSupport::MakeImageRect("Share", canvas.transform()).gameObject().AddComponent<Engine::Button>();
        Awoken<ShareDebugView>("Share", [&](ShareDebugView& view) {
            view.sharedTextInput = text;
            view.sharedTitleInput = title;
            view.shareButton = &button;
        });
        text->SetText(c.text);
        title->SetText(c.title);
        TestSupport::LogCapture log;
        button.onClick.Invoke();
        game.Step(2);
        ASSERT_EQ(game.devices.share->requests.size(), 1u) << "empty inputs still open the sheet";
        EXPECT_EQ(game.devices.share->requests[0].request.text, c.text);
        EXPECT_THAT(log.Infos(), testing::Contains(c.logged));
    }
}

TEST(TouchesDebugView, TheToggleShowsFingerMarkersOnlyWithATouchView) {
    for (const bool withView : {true, false}) {
        SCOPED_TRACE(withView ? "with a touch view" : "without one");
        TestSupport::EngineFixture engine{DebugTests::Options()};
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        HalvernTools::TouchesView* touches = nullptr;
        if (withView) {
            touches = &Awoken<HalvernTools::TouchesView>(
                "Touches", [](HalvernTools::TouchesView&) {}, &canvas.transform());
        }
        Engine::Toggle& toggle =
            TestSupport::MakeImageRect("Toggle", canvas.transform()).gameObject().AddComponent<Engine::Toggle>();
        auto& page =
            Awoken<TouchesDebugView>("Page", [&toggle](TouchesDebugView& view) { view.debugCursorToggle = &toggle; });
        toggle.SetIsOn(true);
        EXPECT_EQ(page.toggles.size(), withView ? 1u : 0u);
        if (touches != nullptr) {
            EXPECT_TRUE(touches->showTouches);
            touches->showTouches = false;
            page.gameObject().SetActive(false);
            page.gameObject().SetActive(true);
            EXPECT_FALSE(toggle.isOn()) << "refreshed when shown";
        }
    }
}

TEST(WindowsDebugView, ClosesEveryShownWindow) {
    GameTests::GameFixture game;
    game.MakeRoot();
    game.Step(2);
    ASSERT_TRUE(game.mainMenu().shown());
    Engine::Canvas& canvas = TestSupport::MakeCanvas("Panel");
    Engine::Button& button =
        TestSupport::MakeImageRect("Close", canvas.transform()).gameObject().AddComponent<Engine::Button>();
    Awoken<WindowsDebugView>("Windows", [&button](WindowsDebugView& view) { view.closeWindows = &button; });
    button.onClick.Invoke();
    EXPECT_FALSE(game.mainMenu().shown());
}

}  // namespace
