/*
 * Keeps choosing a target apart from moving: SetActiveCamera and StartCinematic only set
 * targetTransform, and Update carries cameraParent a share of the remaining way towards it each
 * frame. Start makes the first choice through the virtual activeIndex.
 */
#include "kit/scene/CameraSelector.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace HcUtils {

void CameraSelector::Start() { SetActiveCamera(activeIndex()); }

void CameraSelector::StartCinematic() {
    // The flag stays set when SetActiveCamera later picks another target, so the faster rates
    // continue.
    cinematic = true;
    targetTransform = cinematicTransform;
}

void CameraSelector::SetActiveCamera(int index) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (Engine::GameObject* object = cameras[i].Get()) object->SetActive(static_cast<int>(i) == index);
    }
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        if (Engine::Transform* mount = transforms[i].Get()) mount->gameObject().SetActive(static_cast<int>(i) == index);
    }
    // The objects have already been switched by now: with 3 cameras and 3 mounting points, index 3
    // turns all of them off and leaves the target alone.
    if (index < 0 || index >= static_cast<int>(transforms.size())) {
        Engine::Log::Error("CameraSelector: no mounting point %d among %d on '%s'", index,
                           static_cast<int>(transforms.size()), name().c_str());
        return;
    }
    targetTransform = transforms[static_cast<std::size_t>(index)];
}

void CameraSelector::Update() {
    const Engine::Transform* target = targetTransform.Get();
    if (target == nullptr) return;
    Engine::Transform* moved = cameraParent.Get();
    if (moved == nullptr) {
        if (!warnedNoParent) Engine::Log::Warning("CameraSelector: no cameraParent to move on '%s'", name().c_str());
        warnedNoParent = true;
        return;
    }
    // At a frame time of 0.02 the position covers 10% of the remaining way and the rotation 4%, or
    // 30% and 20% in cinematic mode. A 0.3 second frame would give 1.5 for the position; the clamp
    // makes it land on the target instead of overshooting.
    const float dt = Engine::Time::deltaTime();
    const float moveRate = cinematic ? 15.0f : 5.0f;
    const float turnRate = cinematic ? 10.0f : 2.0f;
    moved->SetPosition(
        Engine::Vector3::Lerp(moved->position(), target->position(), Engine::Mathf::Clamp01(dt * moveRate)));
    moved->SetRotation(
        Engine::Quaternion::Slerp(moved->rotation(), target->rotation(), Engine::Mathf::Clamp01(dt * turnRate)));
}

}  // namespace HcUtils
