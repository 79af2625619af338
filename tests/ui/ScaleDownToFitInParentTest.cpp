/*
 * Checks the fit calculation on plain numbers, then the component's effect on a live object. The
 * first test passes parent size, child size and child offset straight to the static FitScale, with
 * no engine running. The second starts an engine, adds the component to a child twice as wide as
 * its parent and reads the resulting scale back.
 */
#include "ui/ScaleDownToFitInParent.h"

#include <gtest/gtest.h>

#include "tests/ui/WidgetTestSupport.h"

namespace {

using HalvernTools::ScaleDownToFitInParent;

TEST(ScaleDownToFitInParent, ShrinksJustEnoughAndNeverFlipsOrEnlarges) {
    struct Case {
        const char* name;
        float parentWidth, parentHeight, width, height, x, y;
        float expected;
    };
    // The offset is measured from the parent's centre. In the off-centre row the child's centre is
    // 50 - 40 = 10 from the top edge, while half its height is 20, so it must shrink to 10 / 20 =
    // 0.5.
    const Case cases[] = {
        {"twice as wide as its parent", 100.0f, 100.0f, 200.0f, 50.0f, 0.0f, 0.0f, 0.5f},
        {"fits: never enlarged", 100.0f, 100.0f, 20.0f, 20.0f, 0.0f, 0.0f, 1.0f},
        {"off-centre, sticking out at the top", 100.0f, 100.0f, 40.0f, 40.0f, 0.0f, 40.0f, 0.5f},
        {"centre on the parent's edge", 100.0f, 100.0f, 40.0f, 40.0f, 50.0f, 0.0f, ScaleDownToFitInParent::minScale},
        {"centre outside the parent", 100.0f, 100.0f, 40.0f, 40.0f, 80.0f, 0.0f, ScaleDownToFitInParent::minScale},
        {"zero width fits sideways", 100.0f, 100.0f, 0.0f, 300.0f, 0.0f, 0.0f, 1.0f / 3.0f},
        {"zero size", 100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ScaleDownToFitInParent::FitScale(c.parentWidth, c.parentHeight, c.width, c.height, c.x, c.y),
                    c.expected, 1e-5f);
    }
}

TEST(ScaleDownToFitInParent, ScalesItsObjectWhenEnabled) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::RectTransform& parent = TestSupport::MakeRect("Parent", canvas.rectTransform(), {}, {100.0f, 100.0f});
    Engine::RectTransform& wide = TestSupport::MakeRect("Wide", parent, {}, {200.0f, 40.0f});
    wide.gameObject().AddComponent<ScaleDownToFitInParent>();
    // No frame is stepped before this, so the scale must already be set when AddComponent returns.
    EXPECT_FLOAT_EQ(wide.localScale().x, 0.5f);
    // The scale is uniform: z shrinks too, although the width alone is too large.
    EXPECT_FLOAT_EQ(wide.localScale().z, 0.5f);
}

}  // namespace
