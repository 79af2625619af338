/*
 * Runs ShowProgressbar against a real label and image in an engine fixture and checks the count
 * text and the fill share. The calls build on each other, since later checks expect values left by
 * earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/UtilsFormat.h"
#include "support/EngineFixture.h"

namespace {

using namespace HalvernTools;

TEST(UtilsProgressbar, ShowsCountAndFill) {
    TestSupport::EngineFixture engine;
    Engine::GameObject& bar = engine.runtime().CreateGameObject("bar");
    Engine::Label& label = bar.AddComponent<Engine::Label>();
    Engine::Image& fill = bar.AddComponent<Engine::Image>();
    Utils::ShowProgressbar(3, 4, &label, &fill);
    EXPECT_EQ(label.text, "3/4");
    EXPECT_EQ(fill.fillAmount(), 0.75f);
    // The image clamps; a missing label or image is skipped.
    Utils::ShowProgressbar(9, 4, nullptr, &fill);
    EXPECT_EQ(fill.fillAmount(), 1.0f);
    EXPECT_EQ(label.text, "3/4");
    // Without an image the fill keeps the 1.0 from the call before, while the text shows the
    // negative count as it is.
    Utils::ShowProgressbar(-1, 4, &label, nullptr);
    EXPECT_EQ(label.text, "-1/4");
    EXPECT_EQ(fill.fillAmount(), 1.0f);
    // Nothing of nothing: 0 / 0 fills nothing rather than NaN.
    Utils::ShowProgressbar(0, 0, &label, &fill);
    EXPECT_EQ(label.text, "0/0");
    // The fill stood at 1.0 before, so 0.0 proves that it was written.
    EXPECT_EQ(fill.fillAmount(), 0.0f);
}

}  // namespace
