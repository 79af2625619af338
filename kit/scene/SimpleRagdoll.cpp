/*
 * Prepares a ragdoll at rest and later releases it in the pose of another skeleton. Set stores the
 * bodies, colliders and matching base parts; Activate walks those lists, so it depends on Set
 * having filled them.
 */
#include "kit/scene/SimpleRagdoll.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace HcUtils {
namespace {

// Pre-order, the node itself first; inactive objects too.
Engine::Transform* FindNamed(Engine::Transform& node, const std::string& wanted) {
    // The first match in pre-order wins, so when names repeat under the base, a parent is found
    // before its children.
    if (node.gameObject().name() == wanted) return &node;
    for (Engine::Transform* child : node.children()) {
        if (Engine::Transform* found = FindNamed(*child, wanted)) return found;
    }
    return nullptr;
}

}  // namespace

Engine::Vector3 SimpleRagdoll::HipsPosition() const {
    const Engine::Transform* hipsTransform = hips.Get();
    return hipsTransform != nullptr ? hipsTransform->localPosition() : Engine::Vector3::zero;
}

void SimpleRagdoll::Set() {
    rigidbodies.clear();
    for (Engine::Rigidbody* body : gameObject().GetComponentsInChildren<Engine::Rigidbody>())
        rigidbodies.emplace_back(body);
    colliders.clear();
    for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>())
        colliders.emplace_back(collider);
    // The handles were filled just above from live components, so they are used here without the
    // null checks that Activate makes.
    for (const auto& collider : colliders) collider->SetEnabled(false);
    for (const auto& body : rigidbodies) body->isKinematic = true;

    Engine::Transform* base = baseTransform.Get();
    if (base == nullptr) Engine::Log::Warning("SimpleRagdoll: no baseTransform on '%s', no base parts", name().c_str());
    // Sized even without a base, so that the lengths agree and Activate does not warn about them;
    // unmatched entries stay null.
    baseBarts.assign(rigidbodies.size(), nullptr);
    for (std::size_t i = 0; i < rigidbodies.size() && base != nullptr; ++i) {
        baseBarts[i] = FindNamed(*base, rigidbodies[i]->gameObject().name());
    }
}

void SimpleRagdoll::Activate(Engine::Vector3 force) {
    gameObject().SetActive(true);
    Active = true;
    for (const auto& entry : colliders) {
        if (Engine::Collider* collider = entry.Get()) collider->SetEnabled(true);
    }
    if (baseBarts.size() != rigidbodies.size()) {
        Engine::Log::Warning("SimpleRagdoll: %d bodies but %d base parts on '%s'", static_cast<int>(rigidbodies.size()),
                             static_cast<int>(baseBarts.size()), name().c_str());
    }
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        Engine::Rigidbody* body = rigidbodies[i].Get();
        if (body == nullptr) continue;
        // The index check covers a shorter base list: such a body keeps its own pose but is still
        // released and pushed.
        if (const Engine::Transform* part = i < baseBarts.size() ? baseBarts[i].Get() : nullptr) {
            body->transform().SetPosition(part->position());
            body->transform().SetRotation(part->rotation());
        }
        // Released only after it has been posed, and before the push, because forces do not move a
        // kinematic body.
        body->isKinematic = false;
        body->AddForce(force, Engine::ForceMode::VelocityChange);
    }
}

}  // namespace HcUtils
