/*
 * Gives rectangles awkward anchors, pivots, margins, scale and rotation, lets the fill helpers
 * stretch them over their parent and compares the outcome. The first test calls Fill directly; the
 * second tells the component that fills once from the one that fills again in each frame.
 */
#include "ui/FillParentRect.h"

#include <gtest/gtest.h>

#include "tests/ui/WidgetTestSupport.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;

TEST(FillParentRect, StretchesOverTheParentWhateverItWasBefore) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Engine::Vector3 scale;
        float angle;
    };
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, 20.0f}, {50.0f, 50.0f}, {1, 1, 1}, 0.0f},
        {"corner with odd pivot, scaled and turned",
         {1.0f, 0.0f},
         {1.0f, 0.0f},
         {0.0f, 1.0f},
         {-30.0f, 5.0f},
         {80.0f, 20.0f},
         {2, 3, 1},
         45.0f},
        {"already stretched with margins",
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.2f, 0.7f},
         {3.0f, 4.0f},
         {-10.0f, -12.0f},
         {1, 1, 1},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that no canvas or rectangle is left over from the one
        // before.
        TestSupport::EngineFixture engine(WidgetTests::Options());
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        // The parent is smaller than the canvas and off its centre, so filling the canvas instead
        // would not pass.
        RectTransform& parent =
            TestSupport::MakeRect("Parent", canvas.rectTransform(), {100.0f, -50.0f}, {300.0f, 200.0f});
        RectTransform& rect = TestSupport::MakeRect("Rect", parent);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchored);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetLocalScale(c.scale);
        rect.SetLocalEulerAngles({0.0f, 0.0f, c.angle});
        HalvernTools::FillParentRect::Fill(rect);
        // World corners take in anchors, margins, pivot, scale and rotation together, so a
        // leftover of any of them that moves a corner shows up. They are compared one by one in
        // order, so a turned rectangle with the same outline fails as well.
        const auto corners = rect.GetWorldCorners();
        const auto parentCorners = parent.GetWorldCorners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[static_cast<std::size_t>(i)].x, parentCorners[static_cast<std::size_t>(i)].x, 1e-3f);
            EXPECT_NEAR(corners[static_cast<std::size_t>(i)].y, parentCorners[static_cast<std::size_t>(i)].y, 1e-3f);
        }
        EXPECT_FLOAT_EQ(rect.pivot().x, 0.5f);
        EXPECT_FLOAT_EQ(rect.localScale().y, 1.0f);
    }
}

TEST(FillParentRect, ComponentsFillOnCreationOrEveryFrame) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    RectTransform& once = TestSupport::MakeRect("Once", canvas.rectTransform());
    once.gameObject().AddComponent<HalvernTools::FillParentRect>();
    RectTransform& always = TestSupport::MakeRect("Always", canvas.rectTransform());
    always.gameObject().AddComponent<HalvernTools::FillParentRectAlways>();
    // Already filled without a step: adding the component was enough.
    EXPECT_FLOAT_EQ(once.rect().width, 1080.0f);
    // On stretched anchors a size delta is added to the parent's width: 1080 - 100 = 980. After
    // one step the first rectangle still has that margin, while the other is back at 1080.
    once.SetSizeDelta({-100.0f, 0.0f});
    always.SetSizeDelta({-100.0f, 0.0f});
    engine.StepFrame();
    EXPECT_FLOAT_EQ(once.rect().width, 980.0f);
    EXPECT_FLOAT_EQ(always.rect().width, 1080.0f);
}

}  // namespace
