#pragma once

// A fruit: a unit with a physics body and a collider of its own (switched off while it flies or
// waits in its pool). Landing on a depot that keeps fruit (IFruitReceiver: the scales), it is not
// disposed: it joins that depot and lies there as a physics body until MoveFromWages lifts it off
// and disposes it. Landing anywhere else it is disposed as every unit is. Body and collider come
// from the template; when they are not set, the ones on the fruit's own object are used. The base
// of the kit's Apple, Lemon and Cherry. Main thread only.

#include "engine/base/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "kit/resources/BaseResource.h"

namespace HcUtils {

class FruitResource;

// A depot that keeps the fruit landing on it (the scales); the fruit calls AddFruit when it lands.
class IFruitReceiver {
public:
    virtual ~IFruitReceiver() = default;
    virtual void AddFruit(FruitResource& fruit) = 0;
};

class FruitResource : public BaseResource {
public:
    Engine::Handle<Engine::Rigidbody> rigidbody;
    Engine::Handle<Engine::Collider> collider;

    // The body is kinematic exactly when enabled is false; the collider is enabled exactly when
    // enabled is true.
    void EnablePhysics(bool enabled) override;
    // On a fruit-keeping depot: AddFruit there and physics on; elsewhere disposed.
    void OnJumpComplete() override;
    // Physics off, then the fruit's local height rises from y0 to y0 + 0.5 + (1 - v) over v + 0.5
    // seconds of engine time; then it is disposed. v runs from 0 (the first to go, highest and
    // quickest) towards 1.
    void MoveFromWages(float v);
    // Stops a running rise and switches physics off (a fruit disposed on the pan goes back to its
    // pool as a still body), then the base Dispose.
    void Dispose() override;

private:
    // Fills rigidbody and collider from the fruit's own object when they are not set.
    void FindPhysics();

    Engine::TweenHandle rise;
};

}  // namespace HcUtils
