#pragma once

// The level state, kept on the locations singleton entity and saved with the world.

#include <cstdint>

namespace HalvernTools::ECSGame {

struct Level {
    enum class State : std::int32_t { inMenu = 0, playing = 1, win = 2, lose = 3 };

    State state = State::inMenu;
    std::int32_t levelsPlayed = 0;   // levels that ended, won or lost, since the game began
};

}  // namespace HalvernTools::ECSGame
