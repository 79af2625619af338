/*
 * Checks small debug pages one at a time, without a full debug panel: where each page asks to be
 * placed, how typed text becomes the simulated internet delay, and how a toggle drives the finger
 * markers. Widgets are created first and handed to the page through the Awoken callback, so the
 * page has them when it starts. Two tests also hide and show the page again, since showing is when
 * it refreshes or registers handlers.
 */
#include "debug/ModuleDebugViews.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/HVNGameRoot.h"
#include "services/input/TouchesView.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;
using testing::ElementsAre;

// The engine fixture comes before the table because filling the table already creates game
// objects. The expected place is a pair of tab and module name, and its spelling counts, upper or
// lower case included.
TEST(ModuleDebugViews, PagesTakeTheirPlacesInThePanel) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    struct Case {
        const DebugPanelItemView* page;
        const char* tab;
        const char* module;
        bool wholeTab;
        float priority;
    };
    // The argument is a typed null pointer that is never read. It only tells the template which
    // page type to add, and the result is returned as the common base so that one table can hold
    // the different pages.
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

// A value is taken only if the whole text is a finite number. Spaces around it are accepted, so "
// 2 " gives 2, while an empty text, "1.5s" and "inf" leave the delay at its starting 0.5.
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
        // Also shows that each case starts from 0.5 again, which the rejected inputs rely on when
        // they expect that value.
        EXPECT_EQ(input.text(), "0.5");
        page.gameObject().SetActive(false);
        page.gameObject().SetActive(true);   // showing again registers no second handler that matters
        input.SetText(c.typed);
        EXPECT_FLOAT_EQ(HalvernTools::HVNSettings::instance().simulatedInternetDelay, c.delay);
    }
}

// Without a touch view the page registers no toggle, and switching it on must simply have no
// effect. The touch view, when wanted, is created before the page.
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
            // Changes the setting behind the toggle's back. The toggle still reads on at this
            // point, so finding it off after hiding and showing proves that the page reads the
            // value again.
            touches->showTouches = false;
            page.gameObject().SetActive(false);
            page.gameObject().SetActive(true);
            EXPECT_FALSE(toggle.isOn()) << "refreshed when shown";
        }
    }
}

}  // namespace
