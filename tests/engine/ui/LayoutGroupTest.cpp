/*
 * Checks where row and column layout groups put their children, by building a small tree under a
 * 300 x 100 rectangle and measuring the result. Each test sets up a group and its children, lets a
 * layout pass run, and compares the placements in the parent's top-left coordinates. The pass
 * comes from stepping a frame, except in the nested case, which asks for a rebuild directly. Group
 * settings a test leaves unset keep their defaults, and some expected numbers rest on those.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "support/UiTestTree.h"

namespace {

using Engine::HorizontalLayoutGroup;
using Engine::LayoutElement;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector2;
using Engine::VerticalLayoutGroup;
using TestSupport::EngineFixture;

// The child's rectangle as (left, top, width, height) inside a parent whose top-left is (0, 0).
struct Placed {
    float left, top, width, height;
};

// Takes the child's world corners back into the parent's local space, so the canvas's own position
// drops out. Corner 1 is the top left and corner 3 the bottom right. Local y grows upwards, so top
// is measured down from yMax: in a parent spanning y -50 to 50, a corner at y 43 gives top 7.
Placed PlacedIn(const RectTransform& parent, const RectTransform& child) {
    const Engine::Rect own = parent.rect();
    const auto corners = child.GetWorldCorners();
    const Engine::Vector3 topLeft = parent.InverseTransformPoint(corners[1]);
    const Engine::Vector3 bottomRight = parent.InverseTransformPoint(corners[3]);
    return {topLeft.x - own.xMin(), own.yMax() - topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

// The tolerance absorbs float rounding from the trip through world space and back.
void ExpectPlaced(const RectTransform& parent, const RectTransform& child, Placed expected) {
    const Placed actual = PlacedIn(parent, child);
    EXPECT_NEAR(actual.left, expected.left, 1e-3f);
    EXPECT_NEAR(actual.top, expected.top, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Members are initialised in declaration order, so the engine must stay first: the canvas is made
// after it, and the group needs the canvas as its parent.
struct Row {
    EngineFixture engine;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    RectTransform& group = TestSupport::MakeRect("Row", canvas.rectTransform(), {0.0f, 0.0f}, {300.0f, 100.0f});
};

TEST(LayoutGroup, RowPlacesFixedChildrenByAlignment) {
    struct Case {
        TextAnchor alignment;
        float firstLeft;
        float top;
    };
    // Two 50 x 20 children, spacing 10, padding left 5 right 15 top 7 bottom 3: 110 wide in 300.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 5.0f, 7.0f},
        {TextAnchor::MiddleCenter, 5.0f + (300.0f - 20.0f - 110.0f) * 0.5f, 7.0f + (100.0f - 10.0f - 20.0f) * 0.5f},
        {TextAnchor::LowerRight, 5.0f + (300.0f - 20.0f - 110.0f), 7.0f + (100.0f - 10.0f - 20.0f)},
    };
    // The room left over is 300 - 20 - 110 = 170 across and 100 - 10 - 20 = 70 down. Centring adds
    // half of each to the padding, giving left 90 and top 42; the lower right adds all of it,
    // giving 175 and 77.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Row row;
        auto& layout = row.group.gameObject().AddComponent<HorizontalLayoutGroup>();
        layout.childControlWidth = false;
        layout.childControlHeight = false;
        layout.childForceExpandWidth = false;
        layout.childForceExpandHeight = false;
        layout.spacing = 10.0f;
        // The order is left, right, top, bottom.
        layout.padding = {5, 15, 7, 3};
        layout.childAlignment = c.alignment;
        RectTransform& a = TestSupport::MakeRect("A", row.group, {}, {50.0f, 20.0f});
        RectTransform& b = TestSupport::MakeRect("B", row.group, {}, {50.0f, 20.0f});
        row.engine.StepFrame();
        ExpectPlaced(row.group, a, {c.firstLeft, c.top, 50.0f, 20.0f});
        // B starts one child width plus the spacing after A: 50 + 10.
        ExpectPlaced(row.group, b, {c.firstLeft + 60.0f, c.top, 50.0f, 20.0f});
    }
}

TEST(LayoutGroup, ControlledChildrenShareTheRoomByFlexibleSize) {
    Row row;
    auto& layout = row.group.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.childForceExpandWidth = false;
    layout.spacing = 0.0f;
    RectTransform& fixed = TestSupport::MakeRect("Fixed", row.group);
    auto& fixedSize = fixed.gameObject().AddComponent<LayoutElement>();
    fixedSize.preferredWidth = 60.0f;
    RectTransform& one = TestSupport::MakeRect("One", row.group);
    one.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1.0f;
    RectTransform& two = TestSupport::MakeRect("Two", row.group);
    two.gameObject().AddComponent<LayoutElement>().flexibleWidth = 2.0f;
    row.engine.StepFrame();
    // 240 spare units: one third and two thirds; heights stretch (force expand height is on).
    ExpectPlaced(row.group, fixed, {0.0f, 0.0f, 60.0f, 100.0f});
    // One gets 240 / 3 = 80 and starts where Fixed ends; Two gets 160 from 140, which fills the
    // row to exactly 300.
    ExpectPlaced(row.group, one, {60.0f, 0.0f, 80.0f, 100.0f});
    ExpectPlaced(row.group, two, {140.0f, 0.0f, 160.0f, 100.0f});
}

TEST(LayoutGroup, IgnoredAndInactiveChildrenGiveTheirPlaceAway) {
    Row row;
    auto& layout = row.group.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    RectTransform& a = TestSupport::MakeRect("A", row.group, {}, {40.0f, 30.0f});
    RectTransform& b = TestSupport::MakeRect("B", row.group, {}, {40.0f, 30.0f});
    RectTransform& c = TestSupport::MakeRect("C", row.group, {}, {40.0f, 30.0f});
    auto& skip = b.gameObject().AddComponent<LayoutElement>();
    skip.SetIgnoreLayout(true);
    row.engine.StepFrame();
    ExpectPlaced(row.group, a, {0.0f, 0.0f, 40.0f, 30.0f});
    // C follows A directly at 30, not 60, since B takes no place. Spacing is left at its default,
    // which has to be zero for this.
    ExpectPlaced(row.group, c, {0.0f, 30.0f, 40.0f, 30.0f});

    // Both changes come after a finished layout, so the next frame has to pick them up without an
    // explicit rebuild.
    skip.SetIgnoreLayout(false);
    a.gameObject().SetActive(false);
    row.engine.StepFrame();
    ExpectPlaced(row.group, b, {0.0f, 0.0f, 40.0f, 30.0f});
    ExpectPlaced(row.group, c, {0.0f, 30.0f, 40.0f, 30.0f});
}

TEST(LayoutGroup, NestedGroupsReportTheirSizesAndRebuildAtOnce) {
    Row row;
    auto& column = row.group.gameObject().AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.spacing = 5.0f;
    RectTransform& inner = TestSupport::MakeRect("Inner", row.group);
    auto& innerRow = inner.gameObject().AddComponent<HorizontalLayoutGroup>();
    innerRow.childControlWidth = false;
    innerRow.childControlHeight = false;
    innerRow.childForceExpandWidth = false;
    innerRow.childForceExpandHeight = false;
    TestSupport::MakeRect("X", inner, {}, {30.0f, 12.0f});
    TestSupport::MakeRect("Y", inner, {}, {20.0f, 18.0f});
    RectTransform& below = TestSupport::MakeRect("Below", row.group);
    below.gameObject().AddComponent<LayoutElement>().preferredHeight = 10.0f;

    // Sizes are asked for before any frame has run. Axis 0 adds the widths, 30 + 20 = 50; axis 1
    // takes the tallest child, 18.
    const Engine::LayoutSizes width = Engine::LayoutUtility::GetSizes(inner, 0);
    EXPECT_FLOAT_EQ(width.preferred, 50.0f);
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetSizes(inner, 1).preferred, 18.0f);

    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row.group);
    ExpectPlaced(row.group, inner, {0.0f, 0.0f, 50.0f, 18.0f});
    // Top is Inner's height plus the spacing, 18 + 5 = 23. The width is 0 because Below states no
    // preferred width and the column doesn't force it to expand.
    ExpectPlaced(row.group, below, {0.0f, 23.0f, 0.0f, 10.0f});
}

}  // namespace
