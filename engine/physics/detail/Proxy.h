#pragma once

// A collider as one physics call sees it: its world shape and bounds computed once, and the body
// or controller it belongs to. Proxies hold raw pointers and live for the length of one call, in
// which no game code runs.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/math/Bounds.h"
#include "engine/physics/detail/Shapes.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Engine::detail {

struct Proxy {
    Collider* collider = nullptr;
    WorldShape shape;
    Bounds bounds;
    const GameObject* root = nullptr;   // the object of its body or controller; null for a static collider
    Rigidbody* body = nullptr;          // its attached body, kinematic or not
    int state = -1;                     // its moving body's entry in the step's BodyStates; -1 when it does not move
    bool trigger = false;
};

struct BodyOwner {
    const GameObject* root = nullptr;
    Rigidbody* body = nullptr;
};

// The body a collider moves with: its attached rigid body, else an enabled character controller on
// its object or a parent; none for a static collider.
[[nodiscard]] BodyOwner OwnerOf(const Collider& collider);

// Proxies of the colliders that are alive, enabled and active, in the given order.
[[nodiscard]] std::vector<Proxy> BuildProxies(const std::vector<Handle<Collider>>& colliders);

}  // namespace Engine::detail
