#pragma once

// The real garden in play, for the benchmarks: the boot scene and the garden on the program's own
// type list and the project's assets, a level being played with the tutorial done, six beds (four
// full-grown apple trees, a young plant and the newest, empty bed), and the gardener in the well
// with the well pouring into his can: a transfer with units in flight that goes on for as long as
// a benchmark runs (the can and the well are made large enough for it). Frames are 1/60 s with
// the wall clock moving along, so the well refills as it does for a player.

#include <functional>
#include <string>

#include "support/EngineFixture.h"

namespace Bench {

inline constexpr float gardenFrame = 1.0f / 60.0f;

[[nodiscard]] TestSupport::EngineFixtureOptions GardenOptions();

// Loads the boot scene (which loads the garden) and plays it into the state above; frame runs one
// frame (the engine's alone, or with drawing). Returns what is missing, or an empty text.
[[nodiscard]] std::string PlayGarden(TestSupport::EngineFixture& engine, const std::function<void()>& frame);

}  // namespace Bench
