#pragma once

// A smoothing camera selector: one mounting point per camera; selecting camera i switches the
// cameras' objects and the mounting points' objects so that only entry i is active, and from then
// on cameraParent glides towards mounting point i every frame (position by the frame time x 5 of
// the remaining way, rotation by x 2; x 15 and x 10 in cinematic mode, each clamped to 0..1).

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace HcUtils {

class CameraSelector : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> cameras;
    std::vector<Engine::Handle<Engine::Transform>> transforms;   // the mounting point of each camera
    Engine::Handle<Engine::Transform> cameraParent;               // what moves
    Engine::Handle<Engine::Transform> cinematicTransform;
    Engine::Handle<Engine::Transform> targetTransform;            // none: nothing moves
    bool cinematic = false;
    int lastCameraIndex = -1;                                     // kept for scenes; nothing reads it

    [[nodiscard]] int Count() const noexcept { return static_cast<int>(cameras.size()); }
    // The camera selected at start.
    [[nodiscard]] virtual int activeIndex() const { return 0; }

    void Start() override;
    // Cinematic mode: faster gliding, towards cinematicTransform.
    virtual void StartCinematic();
    // Only the camera and mounting point at index stay active, and that mounting point becomes the
    // target. An index without a mounting point leaves the target as it was (and logs an error).
    virtual void SetActiveCamera(int index);
    void Update() override;

private:
    bool warnedNoParent = false;
};

}  // namespace HcUtils
