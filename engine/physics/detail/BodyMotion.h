#pragma once

// The motion part of a fixed step: moving the simulated bodies by their velocities and pushing
// them out of what they run into. Discrete and simple: a body moves in pieces no longer than half
// its thinnest collider, and after every piece it is pushed out of each solid collider it overlaps
// (all of the push for something that does not move, shared by inverse mass with another moving
// body), losing the speed that pressed into the surface and, by friction, some of the speed along
// it. There is no bounce and no spin from contacts.

#include <vector>

#include "engine/physics/detail/Proxy.h"

namespace Engine {
class Rigidbody;
}

namespace Engine::detail {

// A body that moves in this step; its velocity is already integrated.
struct BodyState {
    Rigidbody* body = nullptr;
    float inverseMass = 1.0f;
    std::vector<std::size_t> solids;   // indices of its non-trigger proxies
};

// How many pieces, from 1 to most, cut distance into pieces no longer than limit.
[[nodiscard]] int PiecesFor(float distance, float limit, int most) noexcept;

// Turns and moves every body of states, keeping the proxies of their colliders up to date.
void MoveBodies(std::vector<BodyState>& states, std::vector<Proxy>& proxies, float deltaTime);

}  // namespace Engine::detail
