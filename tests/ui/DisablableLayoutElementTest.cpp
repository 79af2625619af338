/*
 * Checks three layout helpers on small trees built in code: an element that leaves its layout
 * group while its object stays active, an updater that rebuilds nested groups, and a panel that
 * copies one of two rectangles according to the screen's shape. Each test sets the fields first,
 * triggers the helper and then compares positions and sizes. A frame is stepped where the change
 * may wait for it; where it must be immediate, the values are read straight away.
 */
#include "ui/DisablableLayoutElement.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/NestedLayoutsUpdater.h"
#include "ui/OrientationFromRect.h"

namespace {

using HalvernTools::DisablableLayoutElement;

TEST(DisablableLayoutElement, HiddenElementGivesItsPlaceAway) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& column = TestSupport::MakeRect("Column", canvas.rectTransform(), {}, {100.0f, 300.0f});
    auto& layout = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // The column neither sizes nor spreads its children, so both keep their height of 50 and stack
    // from the top: the first has its centre at -25, the second at -50 - 25 = -75.
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    Engine::RectTransform& first = TestSupport::MakeRect("First", column, {}, {100.0f, 50.0f});
    Engine::RectTransform& second = TestSupport::MakeRect("Second", column, {}, {100.0f, 50.0f});
    Engine::GameObject& content = Engine::GameObject::Create("Content", &first);
    auto& element = first.gameObject().AddComponent<DisablableLayoutElement>();
    element.shownParent = &content;
    // No layout element exists until the first hiding needs one; SetShown then adds it and keeps
    // it in layoutElement.
    EXPECT_EQ(first.gameObject().GetComponent<Engine::LayoutElement>(), nullptr);

    element.SetShown(false);
    ASSERT_NE(element.layoutElement.Get(), nullptr);
    EXPECT_EQ(element.layoutElement.Get(), first.gameObject().GetComponent<Engine::LayoutElement>());
    EXPECT_FALSE(content.activeSelf());
    EXPECT_TRUE(first.gameObject().activeSelf());
    engine.StepFrame();
    EXPECT_NEAR(second.anchoredPosition().y, -25.0f, 1e-4f);   // moved up into the first's place

    element.SetShown(true);
    engine.StepFrame();
    EXPECT_TRUE(content.activeSelf());
    EXPECT_NEAR(second.anchoredPosition().y, -75.0f, 1e-4f);

    // The static form works without the component: it starts from an empty handle and leaves in it
    // the element it used.
    Engine::Handle<Engine::LayoutElement> found;
    DisablableLayoutElement::SetShown(false, second.gameObject(), found);
    EXPECT_TRUE(found->ignoreLayout);
}

TEST(NestedLayoutsUpdater, RebuildsNestedGroupsAtOnce) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& column = TestSupport::MakeRect("Column", canvas.rectTransform(), {}, {200.0f, 200.0f});
    auto& outer = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    outer.childForceExpandHeight = false;
    Engine::RectTransform& row = TestSupport::MakeRect("Row", column);
    auto& inner = row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    // The row leaves its cell at 30 x 40 as well, so the cell decides the height that the row asks
    // of the column.
    inner.childControlWidth = false;
    inner.childControlHeight = false;
    inner.childForceExpandWidth = false;
    inner.childForceExpandHeight = false;
    Engine::RectTransform& cell = TestSupport::MakeRect("Cell", row, {}, {30.0f, 40.0f});
    // Added last because the groups and the cell must be there when it runs.
    column.gameObject().AddComponent<HalvernTools::NestedLayoutsUpdater>();   // runs when enabled
    // No frame is stepped before these checks. Without the rebuild the row would still have the
    // height of 100 that MakeRect gives by default; the cell's centre lies at half its width, 30 /
    // 2 = 15.
    EXPECT_NEAR(row.rect().height, 40.0f, 1e-4f);
    EXPECT_NEAR(cell.anchoredPosition().x, 15.0f, 1e-4f);
}

TEST(OrientationFromRect, CopiesTheLayoutOfTheScreensShape) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& tall =
        TestSupport::MakeRect("Tall", canvas.rectTransform(), {0.0f, 100.0f}, {100.0f, 300.0f});
    Engine::RectTransform& wide =
        TestSupport::MakeRect("Wide", canvas.rectTransform(), {200.0f, 0.0f}, {300.0f, 100.0f});
    Engine::RectTransform& panel = TestSupport::MakeRect("Panel", canvas.rectTransform());
    // The panel copies a rectangle as soon as it becomes active, so both sources have to be set
    // before that.
    panel.gameObject().SetActive(false);
    auto& follow = panel.gameObject().AddComponent<HalvernTools::OrientationFromRect>();
    follow.vertical = &tall;
    follow.horizontal = &wide;
    panel.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(panel.sizeDelta().y, 300.0f);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, 100.0f);
    // The screen was upright until now; the panel takes over the wide rectangle in the next step.
    // The two sources differ in every value checked here.
    Engine::Screen::SetSize(1920, 1080);
    engine.StepFrame();
    EXPECT_FLOAT_EQ(panel.sizeDelta().x, 300.0f);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 200.0f);
}

}  // namespace
