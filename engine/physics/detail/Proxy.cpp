/*
 * Turns collider handles into flat snapshots. BuildProxies resolves each handle, skips dead or
 * inactive colliders, takes the world shape, derives the bounds from it, and asks OwnerOf which
 * object moves the collider.
 */
#include "engine/physics/detail/Proxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::detail {

BodyOwner OwnerOf(const Collider& collider) {
    if (Rigidbody* body = collider.attachedRigidbody()) return {&body->gameObject(), body};
    const auto* controller = collider.GetComponentInParent<CharacterController>();
    // A controller gives a root but no body, so a null body alone does not mean static.
    if (controller != nullptr && controller->isActiveAndEnabled()) return {&controller->gameObject(), nullptr};
    return {};
}

std::vector<Proxy> BuildProxies(const std::vector<Handle<Collider>>& colliders) {
    std::vector<Proxy> proxies;
    proxies.reserve(colliders.size());
    for (const Handle<Collider>& handle : colliders) {
        Collider* collider = handle.Get();
        if (collider == nullptr || !collider->isActiveAndEnabled()) continue;
        Proxy proxy;
        proxy.collider = collider;
        proxy.shape = collider->worldShape();
        proxy.bounds = ShapeBounds(proxy.shape);
        const BodyOwner owner = OwnerOf(*collider);
        proxy.root = owner.root;
        proxy.body = owner.body;
        proxy.trigger = collider->isTrigger;
        // state keeps its default of -1 here; no moving body's entry is assigned.
        proxies.push_back(proxy);
    }
    return proxies;
}

}  // namespace Engine::detail
