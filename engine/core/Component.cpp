/*
 * Forwards a component's name and transform to its owning game object and turns changes of the
 * enabled flag into OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

const std::string& Component::name() const { return owner->name(); }

void Component::SetName(std::string value) { owner->SetName(std::move(value)); }

bool Component::isActiveAndEnabled() const noexcept {
    return isEnabled && owner != nullptr && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // While the object is inactive or not yet awoken, only the flag changes; GameObject reads it
    // when it runs the activation steps.
    if (owner == nullptr || !owner->activeInHierarchy() || !awoken) return;
    ObjectStore& store = *owner->store;
    if (value && !enableCalled) {
        // Set before the hook, so a nested SetEnabled(false) inside OnEnable still gets its
        // OnDisable.
        enableCalled = true;
        store.RunHook(*this, "OnEnable", &Component::OnEnable);
    } else if (!value && enableCalled) {
        enableCalled = false;
        store.RunHook(*this, "OnDisable", &Component::OnDisable);
    }
}

}  // namespace Engine
