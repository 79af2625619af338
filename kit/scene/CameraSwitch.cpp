/*
 * Gathers the virtual cameras in Awake, and Start then climbs from the first of them to the brain,
 * so it depends on that list being filled. The switching methods walk the same list and test each
 * handle, since a virtual camera may be destroyed later; its slot remains, so the other indices do
 * not shift.
 */
#include "kit/scene/CameraSwitch.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace HcUtils {

void CameraSwitch::Awake() {
    ComponentHasInstance::Awake();
    camera = GetComponent<Engine::Camera>();
    cameras.clear();
    // Passing true matters because a camera whose object starts inactive would otherwise have no
    // index and could not be activated here.
    for (Engine::VirtualCamera* virtualCamera : gameObject().GetComponentsInChildren<Engine::VirtualCamera>(true)) {
        cameras.emplace_back(virtualCamera);
    }
}

void CameraSwitch::Start() {
    Engine::VirtualCamera* first = cameras.empty() ? nullptr : cameras.front().Get();
    if (first == nullptr) {
        Engine::Log::Warning("CameraSwitch: no virtual camera under '%s', so no rig brain to find", name().c_str());
        return;
    }
    brain = first->GetComponentInParent<Engine::CameraBrain>();
    if (!brain) Engine::Log::Warning("CameraSwitch: no rig brain above the virtual camera '%s'", first->name().c_str());
}

void CameraSwitch::ActivateCamera(int index) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (Engine::VirtualCamera* virtualCamera = cameras[i].Get()) {
            virtualCamera->gameObject().SetActive(static_cast<int>(i) == index);
        }
    }
}

void CameraSwitch::ActivateCamera(const std::string& cameraName) {
    for (const Engine::Handle<Engine::VirtualCamera>& entry : cameras) {
        if (Engine::VirtualCamera* virtualCamera = entry.Get()) {
            // Virtual cameras with equal names are all switched on together, and a name that
            // matches none leaves them all inactive.
            virtualCamera->gameObject().SetActive(virtualCamera->gameObject().name() == cameraName);
        }
    }
}

void CameraSwitch::DisablePursuit() {
    for (const Engine::Handle<Engine::VirtualCamera>& entry : cameras) {
        if (Engine::VirtualCamera* virtualCamera = entry.Get()) virtualCamera->follow = nullptr;
    }
    // ActivateCamera does not undo this: it changes only which objects are active, not the follow
    // targets or the brain.
    if (Engine::CameraBrain* rigBrain = brain.Get()) rigBrain->SetEnabled(false);
}

}  // namespace HcUtils
