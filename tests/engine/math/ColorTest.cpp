/*
 * Checks colour interpolation and the conversion between float channels and bytes, including
 * channels outside 0 to 1.
 */
#include "engine/math/Color.h"

#include <limits>

#include <gtest/gtest.h>

using Engine::Color;
using Engine::Color32;

TEST(Color, NamedColoursLerpAnd32BitForm) {
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::black, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The factor is clamped to 1, so the result does not run past the end colour.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::red, Color::clear, 0.25f), Color(0.75f, 0.0f, 0.0f, 0.75f));
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Color in;
        Color32 out;
    };
    // Channels are clamped, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, -1 gives 0, 2
    // gives 255. NaN must become 0.
    const Case cases[] = {{Color::white, {255, 255, 255, 255}},
                          {Color(0.5f, -1.0f, 2.0f, nan), {128, 0, 255, 0}},
                          {Color(1.0f / 255.0f, 0.2f, 0.0f, 1.0f), {1, 51, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.r << " " << c.in.g << " " << c.in.b << " " << c.in.a);
        EXPECT_EQ(Color32(c.in), c.out);
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
}
