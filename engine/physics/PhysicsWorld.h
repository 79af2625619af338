#pragma once

// The physics of one runtime, owned by it: the enabled colliders and rigid bodies, the fixed-step
// simulation, the character controllers' moves and the trigger contacts. Game code uses Physics,
// the colliders, the bodies and the controllers; only they call this class. Main thread only.
//
// Trigger contacts: two overlapping colliders are in contact when at least one is a trigger and at
// least one belongs to a rigid body or a character controller (colliders of the same body never
// are). At every fixed step, and for a controller's colliders after each of its moves, new contacts
// call OnTriggerEnter and ended ones OnTriggerExit on the components of both colliders' objects
// (and of an attached body's object), disabled components included. A collider that is disabled, deactivated or
// destroyed ends its contacts at once, while it still exists. Callbacks are queued and delivered in order after the
// work that raised them, so a callback that disables a collider gets its exits after it returns; contacts hold handles,
// and nothing is delivered to or about a destroyed collider, nor to an object that is inactive or being destroyed, nor
// while the engine shuts down.

#include <span>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/math/Vector3.h"

namespace Engine {

class CharacterController;
class Collider;
class Rigidbody;

class PhysicsWorld final : public CurrentInstance<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // The enable and disable steps of colliders and bodies.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // See Physics.
    int OverlapSphere(Vector3 position, float radius, std::span<Handle<Collider>> results, int layerMask) const;
    [[nodiscard]] std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask) const;

    // Drops every trigger contact without callbacks: the engine is shutting down.
    void ForgetContacts() noexcept;

    // One fixed step of deltaTime seconds: bodies move and collide, then trigger contacts update.
    void Step(float deltaTime);
    // See CharacterController::Move; the controller is active and the motion finite.
    void MoveController(CharacterController& controller, Vector3 motion);

private:
    struct TriggerPair {
        Handle<Collider> first;
        Handle<Collider> second;
    };
    struct TriggerEvent {
        Handle<Collider> first;
        Handle<Collider> second;
        bool enter = true;
    };

    // All contacts, or only those of colliders that belong to onlyRoot's body.
    void UpdateTriggers(const GameObject* onlyRoot);
    void Deliver(const TriggerEvent& event);
    void Flush();

    std::vector<Handle<Collider>> colliders;  // in the order they were enabled
    std::vector<Handle<Rigidbody>> bodies;  // likewise
    std::vector<TriggerPair> contacts;
    std::vector<TriggerEvent> pendingEvents;
    bool flushing = false;
};

}  // namespace Engine
