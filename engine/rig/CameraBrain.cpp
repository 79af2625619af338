/*
 * Each late update picks the live virtual camera, lets it follow its target, and copies its world
 * pose onto the brain's object.
 */
#include "engine/rig/CameraBrain.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rig/VirtualCamera.h"

namespace Engine {

VirtualCamera* CameraBrain::ActiveVirtualCamera() const { return VirtualCamera::MostRecentLive(); }

void CameraBrain::LateUpdate() {
    VirtualCamera* live = ActiveVirtualCamera();
    if (live == nullptr) return;
    live->UpdateFollow();
    // Copied before anything moves, because the live camera may itself sit under this object and
    // would be carried along.
    const Vector3 position = live->transform().position();
    const Quaternion rotation = live->transform().rotation();

    struct Pose {
        Transform* transform;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Pose> kept;
    for (VirtualCamera* under : gameObject().GetComponentsInChildren<VirtualCamera>(true)) {
        // A virtual camera on the brain's own object is left out, or restoring its old pose would
        // undo the move.
        if (&under->transform() == &transform()) continue;
        kept.push_back({&under->transform(), under->transform().position(), under->transform().rotation()});
    }
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    for (const Pose& pose : kept) {
        pose.transform->SetPosition(pose.position);
        pose.transform->SetRotation(pose.rotation);
    }
}

}  // namespace Engine
