/*
 * Switches a fruit between flying unit and physics body. A landing either hands the fruit to a
 * receiving depot and turns physics on, or takes the base class's path. The later lift turns
 * physics off and ends in Dispose, which stops the tween before the base class runs.
 */
#include "kit/resources/FruitResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "kit/depots/IDepot.h"

namespace HcUtils {

void FruitResource::FindPhysics() {
    if (!rigidbody) rigidbody = GetComponent<Engine::Rigidbody>();
    if (!collider) collider = GetComponent<Engine::Collider>();
}

void FruitResource::EnablePhysics(bool enabled) {
    FindPhysics();
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        body->isKinematic = !enabled;
        // A body switched to kinematic keeps no speed for the next time it falls.
        if (!enabled) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(enabled);
}

void FruitResource::OnJumpComplete() {
    auto* receiver = dynamic_cast<IFruitReceiver*>(_targetDepot.Get());
    if (receiver == nullptr) {
        BaseResource::OnJumpComplete();
        return;
    }
    receiver->AddFruit(*this);
    EnablePhysics(true);
}

void FruitResource::MoveFromWages(float v) {
    EnablePhysics(false);
    rise.Kill();
    const float to = transform().localPosition().y + 0.5f + (1.0f - v);
    // The tween may outlast the fruit, so the callback holds a handle and does nothing once the
    // fruit is destroyed.
    const Engine::Handle<FruitResource> self(this);
    // With v = 0 the fruit rises 1.5 in 0.5 seconds; with v = 0.5 it rises 1.0 in 1 second.
    rise = Engine::TweenLocalY(transform(), to, v + 0.5f).OnComplete([self] {
        if (FruitResource* fruit = self.Get()) fruit->Dispose();
    });
}

void FruitResource::Dispose() {
    rise.Kill();
    EnablePhysics(false);
    BaseResource::Dispose();
}

}  // namespace HcUtils
