#pragma once

// The tutorial's 3D arrow. It marks the point where it stands when it starts: while that point is
// on screen the arrow hangs over it pointing down; once it leaves the screen (beyond
// screenThreshold of the width at either side, or below or above the screen) the arrow glides to
// hover 2 units from the player character, at height 1 and scaled to 0.7, aimed straight at the
// point, so that on the screen it points at the point's place. Its animParent bobs (local z to -0.5 and back) and spins
// (about z, for ever) all along. Inside the editor its scene view marks the point with a red sphere of radius 0.5. Main
// thread only.

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Pomvale {

class TutorialArrow final : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> animParent;
    float _duration = 0.8f;  // seconds of one bob and one half turn
    float screenThreshold = 0.1f;  // fraction of the screen width
    float _lerpSpeed = 10.0f;  // units per second, and the turning factor per second

    // Run time.
    Engine::Handle<Engine::Camera> camera;
    Engine::Vector3 _startPosition;  // the marked point
    Engine::Vector3 targetPosition;
    Engine::Quaternion targetRotation;
    float scale = 1.0f;

    // Takes the camera switch's camera and the marked point, and starts the bobbing and spinning.
    void Start() override;
    // Moves towards the place the marked point's screen position asks for.
    void Update() override;
    // Draws only inside the editor.
    void OnDrawGizmos() const;

private:
    bool missingCameraLogged = false;
};

}  // namespace Pomvale
