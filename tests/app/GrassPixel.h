#pragma once

// Whether a pixel of a drawn frame shows the garden's grass: green well above red and blue.

#include "tests/engine/render/RenderFixture.h"

namespace AppTests {

[[nodiscard]] inline bool IsGrassy(RenderTests::Rgb pixel) { return pixel.g > pixel.r + 25 && pixel.g > pixel.b + 40; }

}  // namespace AppTests
