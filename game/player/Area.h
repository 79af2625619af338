#pragma once

namespace Pomvale {

// Where the player character moves: nowhere while a climbing choreography runs, the garden, or
// inside the well.
enum class Area { None = 0, Garden = 1, Well = 2 };

// The character's animation states; each but None and Climbing fires the animator trigger of the
// same name.
enum class CharacterAnimState {
    None = 0,
    Idle = 1,
    Move = 2,
    Climbing = 3,
    StartClimbing = 4,
    EndClimbing = 5,
    Dig = 6
};

}  // namespace Pomvale
