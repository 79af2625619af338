#include "engine/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "support/UiTestTree.h"

namespace {

using Engine::ContentSizeFitter;
using Engine::RectTransform;

// A column of rows inside a 300 x 300 panel, 100 units tall before it fits: rows of preferred
// heights 40, 60 and 80 (minimum 20 each), spacing 10, padding 5 above and below.
struct Column {
    TestSupport::EngineFixture engine;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    RectTransform& panel = TestSupport::MakeRect("Panel", canvas.rectTransform(), {0.0f, 0.0f}, {300.0f, 300.0f});
    RectTransform& list = TestSupport::MakeRect("List", panel, {0.0f, 0.0f}, {300.0f, 100.0f});
    RectTransform* rows[3] = {};

    explicit Column(bool stretched) {
        list.SetAnchorMin({0.0f, stretched ? 0.0f : 1.0f});
        list.SetAnchorMax({1.0f, 1.0f});
        list.SetPivot({0.5f, 1.0f});
        list.SetSizeDelta({0.0f, stretched ? 0.0f : 100.0f});
        list.SetAnchoredPosition({0.0f, 0.0f});
        auto& layout = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        layout.childForceExpandHeight = false;
        layout.spacing = 10.0f;
        layout.padding = {0, 0, 5, 5};
        const float heights[3] = {40.0f, 60.0f, 80.0f};
        for (int i = 0; i < 3; ++i) {
            rows[i] = &TestSupport::MakeRect("Row", list);
            auto& element = rows[i]->gameObject().AddComponent<Engine::LayoutElement>();
            element.preferredHeight = heights[i];
            element.minHeight = 20.0f;
        }
    }
    // The row's top and height, counted down from the list's top.
    [[nodiscard]] std::pair<float, float> Placed(const RectTransform& row) const {
        const auto listCorners = list.GetWorldCorners();
        const auto corners = row.GetWorldCorners();
        return {listCorners[1].y - corners[1].y, corners[1].y - corners[0].y};
    }
};

// Faults caught: a list that keeps its authored height and squeezes its rows into it (headers
// over the rows above them), a fit that ignores the anchors' stretch, a list that grows upwards.
TEST(ContentSizeFitter, SizesTheRectangleToItsContent) {
    using Fit = ContentSizeFitter::FitMode;
    struct Case {
        const char* name;
        Fit fit;
        bool stretched;
        float height;
        float rowTops[3];
        float rowHeights[3];
    };
    const Case cases[] = {
        {"preferred size", Fit::PreferredSize, false, 210.0f, {5.0f, 55.0f, 125.0f}, {40.0f, 60.0f, 80.0f}},
        {"preferred size over anchors that stretch",
         Fit::PreferredSize,
         true,
         210.0f,
         {5.0f, 55.0f, 125.0f},
         {40.0f, 60.0f, 80.0f}},
        {"minimum size", Fit::MinSize, false, 90.0f, {5.0f, 35.0f, 65.0f}, {20.0f, 20.0f, 20.0f}},
        // 10 units over the minimum of 90 shared out by the rows' spans up to their preferred size.
        {"unconstrained keeps the height and squeezes the rows",
         Fit::Unconstrained,
         false,
         100.0f,
         {5.0f, 36.6667f, 70.0f},
         {21.6667f, 23.3333f, 25.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column column(c.stretched);
        const float top = column.list.GetWorldCorners()[1].y;
        column.list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = c.fit;
        column.engine.StepFrame();
        EXPECT_FLOAT_EQ(column.list.rect().height, c.height);
        EXPECT_FLOAT_EQ(column.list.rect().width, 300.0f) << "the other axis is left alone";
        EXPECT_FLOAT_EQ(column.list.GetWorldCorners()[1].y, top) << "the top stays where it was";
        for (int i = 0; i < 3; ++i) {
            const auto [rowTop, rowHeight] = column.Placed(*column.rows[i]);
            EXPECT_NEAR(rowTop, c.rowTops[i], 1e-2f) << "row " << i;
            EXPECT_NEAR(rowHeight, c.rowHeights[i], 1e-2f) << "row " << i;
        }
    }
}

TEST(ContentSizeFitter, FollowsRowsThatComeAndGo) {
    Column column(false);
    column.list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    column.rows[2]->gameObject().SetActive(false);
    column.engine.StepFrame();
    EXPECT_FLOAT_EQ(column.list.rect().height, 120.0f);
    column.rows[2]->gameObject().SetActive(true);
    column.engine.StepFrame();
    EXPECT_FLOAT_EQ(column.list.rect().height, 210.0f);
}

}  // namespace
