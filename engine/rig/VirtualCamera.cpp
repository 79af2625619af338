#include "engine/rig/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"

namespace Engine {
namespace {

// Enabled virtual cameras of every runtime, the most recently activated last; each runtime reads its
// own. Handles, so the cameras of a runtime that is gone read as absent.
std::vector<Handle<VirtualCamera>> activations;

void Forget(const VirtualCamera* camera) {
    std::erase_if(activations,
                  [camera](const Handle<VirtualCamera>& entry) { return !entry || entry.Get() == camera; });
}

}  // namespace

VirtualCamera* VirtualCamera::MostRecentLive() {
    for (auto entry = activations.rbegin(); entry != activations.rend(); ++entry) {
        VirtualCamera* camera = entry->Get();
        if (camera != nullptr && camera->isActiveAndEnabled() && ObjectStore::IsCurrentHomeOf(*camera)) return camera;
    }
    return nullptr;
}

void VirtualCamera::UpdateFollow() {
    Transform* target = follow.Get();
    if (target == nullptr) return;
    if (offsetTarget.Get() != target) {
        offsetTarget = target;
        followOffset = transform().position() - target->position();
    }
    transform().SetPosition(target->position() + followOffset);
}

void VirtualCamera::OnEnable() {
    Forget(this);
    activations.emplace_back(this);
}

void VirtualCamera::OnDisable() { Forget(this); }

}  // namespace Engine
