/*
 * Builds tab views in a small engine scene and checks how buttons are laid out, how tabs are
 * switched, and what clearing or destroying the view leaves behind. TabScene supplies the canvas,
 * the view and a button template; a test adds rows if it wants them, then tabs, and then looks at
 * the view's lists and at the object hierarchy. Rows go in before tabs so that the buttons have
 * somewhere to be placed.
 */
#include "ui/TabView.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "tests/ui/WidgetTestSupport.h"

namespace {

using Engine::Button;
using Engine::GameObject;
using HalvernTools::TabView;

// Runs a function in its disable step.
class PageStep final : public Engine::Component {
public:
    std::function<void()> onDisable;
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

// Members are initialised in declaration order, and the later ones need the earlier: the engine
// must run before the canvas exists, and the canvas before the view that hangs below it.
struct TabScene {
    TestSupport::EngineFixture engine{WidgetTests::Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    TabView& view = TestSupport::MakeRect("Tabs", canvas.rectTransform()).gameObject().AddComponent<TabView>();
    Button* buttonTemplate = nullptr;

    TabScene() {
        Engine::RectTransform& templateRect = TestSupport::MakeImageRect("TabButton", canvas.rectTransform());
        buttonTemplate = &templateRect.gameObject().AddComponent<Button>();
        // The label has to be on the template's first child, because that is where the view looks
        // for it.
        TestSupport::MakeRect("Label", templateRect).gameObject().AddComponent<Engine::Label>();
    }
    void AddRows(int rows) {
        for (int i = 0; i < rows; ++i) {
            Engine::RectTransform& row = TestSupport::MakeRect("Row" + std::to_string(i), view.transform());
            view.tabButtonLines.emplace_back(&row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>());
        }
    }
    // Pages are children of the view and all start out named "Page", so a later name such as "T4"
    // can come only from AddTab.
    void AddTabs(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& page = GameObject::Create("Page", &view.transform());
            view.AddTab("T" + std::to_string(i), page, *buttonTemplate);
        }
    }
    // Reads the row's children in the hierarchy rather than the view's own button list, so both
    // the parent and the sibling order of each button are checked.
    std::vector<std::string> Row(int index) const {
        std::vector<std::string> names;
        for (const Engine::Transform* child :
             view.tabButtonLines[static_cast<std::size_t>(index)]->transform().children()) {
            names.push_back(child->name());
        }
        return names;
    }
};

TEST(TabView, SpreadsButtonsOverTheRowsInOrder) {
    struct Case {
        int rows;
        std::vector<std::vector<std::string>> expected;
    };
    // Each row takes the tab count divided by the row count, rounded up, until the tabs run out: 5
    // tabs over 2 rows give 3 + 2, over 3 rows 2 + 2 + 1. A button's name is the tab's name
    // followed by the template's name.
    const Case cases[] = {
        {2, {{"T0TabButton", "T1TabButton", "T2TabButton"}, {"T3TabButton", "T4TabButton"}}},
        {3, {{"T0TabButton", "T1TabButton"}, {"T2TabButton", "T3TabButton"}, {"T4TabButton"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        TabScene scene;
        scene.AddRows(c.rows);
        scene.AddTabs(5);
        for (int row = 0; row < c.rows; ++row) EXPECT_EQ(scene.Row(row), c.expected[static_cast<std::size_t>(row)]);
        const Button& last = *scene.view.tabButtons.back();
        EXPECT_EQ(last.transform().GetChild(0).gameObject().GetComponent<Engine::Label>()->text, "T4");
        EXPECT_EQ(scene.view.tabs.back()->name(), "T4");
        EXPECT_FLOAT_EQ(last.transform().localScale().x, 1.0f);
    }
}

TEST(TabView, ShownTabsButtonCannotBePressedAndClicksSwitchTabs) {
    TabScene scene;
    // No rows are added here, so switching must also work with tabButtonLines empty.
    scene.AddTabs(3);
    // Added tabs are not shown by themselves.
    EXPECT_TRUE(scene.view.tabs[0]->activeSelf());
    // All three pages are still active at this point, so this call has to hide pages 0 and 2, not
    // just show page 1.
    scene.view.SetShownTab(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.view.tabs[static_cast<std::size_t>(i)]->activeSelf(), i == 1);
        EXPECT_EQ(scene.view.tabButtons[static_cast<std::size_t>(i)]->interactable, i != 1);
    }
    // Runs the click listeners directly, without pointer input, so this tests the link from button
    // to tab and not the interactable flag.
    scene.view.tabButtons[2]->onClick.Invoke();
    EXPECT_EQ(scene.view.tabInd, 2);
    EXPECT_TRUE(scene.view.tabs[2]->activeSelf());
    EXPECT_FALSE(scene.view.tabs[1]->activeSelf());
}

TEST(TabView, ClearDestroysButtonsButKeepsPagesKeptElsewhere) {
    TabScene scene;
    scene.AddRows(1);
    // Created without a parent, unlike the pages from AddTabs, which sit below the view.
    GameObject& outside = GameObject::Create("Outside");
    scene.view.AddTab("Kept", outside, *scene.buttonTemplate);
    scene.AddTabs(1);
    scene.view.Clear();
    EXPECT_TRUE(scene.view.tabButtons.empty());
    EXPECT_TRUE(scene.view.tabs.empty());
    // The view's lists are empty as soon as Clear returns, but the row's children are counted
    // after a frame, when the destroyed buttons have left the hierarchy.
    scene.engine.StepFrame();
    EXPECT_EQ(scene.view.tabButtonLines[0]->transform().childCount(), 0);
    EXPECT_TRUE(Engine::Object::IsAlive(&outside));
}

TEST(TabView, TemplateWithoutLabelIsReported) {
    TabScene scene;
    Button& bare = TestSupport::MakeImageRect("Bare", scene.canvas.rectTransform()).gameObject().AddComponent<Button>();
    // Must exist before AddTab runs, or the message would be missed.
    TestSupport::LogCapture log;
    GameObject& page = GameObject::Create("Page");
    scene.view.AddTab("X", page, bare);
    EXPECT_TRUE(log.Contains("has no label on its first child"));
    // The missing label is reported but does not stop the tab from being added.
    EXPECT_EQ(scene.view.tabButtons.size(), 1u);
}

// A page's disable step destroys the tab view at once while the view switches its pages over.
// Fault caught: the view's lists of pages and buttons read on after the view was freed.
TEST(TabView, AViewDestroyedByAPageItHidesStopsSwitching) {
    TabScene scene;
    scene.AddTabs(3);
    scene.view.SetShownTab(0);
    // A handle can still be tested after its object is gone, which the last check relies on; a
    // plain reference could not.
    const Engine::Handle<TabView> view(&scene.view);
    // Page 0 is the one shown, so switching to tab 1 deactivates it and runs this function in the
    // middle of the switch.
    scene.view.tabs[0]->AddComponent<PageStep>().onDisable = [&scene] {
        scene.engine.runtime().DestroyImmediate(&scene.view.gameObject());
    };
    scene.view.tabButtons[1]->onClick.Invoke();
    EXPECT_FALSE(view);
}

}  // namespace
