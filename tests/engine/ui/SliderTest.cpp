/*
 * Drives a slider through SetValue and checks the stored value, the normalized value and the
 * change events, first on the default range of 0 to 1 and then on a whole-number range.
 */
#include "engine/ui/Slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

TEST(Slider, ValuesAreClampedAndRoundedAndChangesAreRaised) {
    TestSupport::EngineFixture engine;
    auto& slider = Engine::GameObject::Create("Slider").AddComponent<Engine::Slider>();
    std::vector<float> raised;
    slider.onValueChanged.AddListener([&](float value) { raised.push_back(value); });
    struct Case {
        float set;
        float expected;
    };
    // The repeated 0.25 is the case that must not raise.
    for (const Case c : {Case{0.25f, 0.25f}, Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected);
    }
    EXPECT_EQ(raised, (std::vector<float>{0.25f, 1.0f, 0.0f})) << "setting the same value raises nothing";

    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3.0f);
    // 3.4 was rounded to 3, which is 0.3 of the way from 0 to 10.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
    // An empty range has no width to divide by, so the result is 0.
    slider.minValue = slider.maxValue;
    EXPECT_EQ(slider.normalizedValue(), 0.0f);
}

}  // namespace
