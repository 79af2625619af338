#pragma once

// Queries and settings of the running engine's physics. Layer masks are bit masks over the game
// objects' layers 0 to 31 (bit n set: layer n is included); an object on a layer outside that range
// is in no mask.

#include <span>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

class Physics final {
public:
    static constexpr int AllLayers = -1;

    // Acceleration of every body that uses gravity; (0, -9.81, 0) at start.
    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(Vector3 value);

    // The colliders that overlap (or touch) the sphere, triggers included, whose object's layer is in
    // layerMask; disabled colliders and those of inactive objects are not. Found in the order the
    // colliders were enabled. Fills results from the front, at most its size, and returns how many;
    // entries past that count are left as they were. A negative radius finds nothing.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Handle<Collider>> results,
                                     int layerMask = AllLayers);
    // The same, every one of them.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(Vector3 position, float radius,
                                                              int layerMask = AllLayers);
};

}  // namespace Engine
