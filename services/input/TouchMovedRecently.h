#pragma once

// Tells taps from drags: a press that moved more than dragThreshold (a fraction of the smaller
// screen side) from where it began is a drag; movedRecently holds during a drag and for
// delayAfterDragging seconds of game time after it, and during the first delayAfterDragging
// seconds after start. The pointer position is the engine's mouse position.

#include "engine/math/Vector3.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools {

class TouchMovedRecently final : public ComponentHasInstance<TouchMovedRecently> {
public:
    Engine::Vector3 tapStartPos;
    bool inTap = false;
    float dragThreshold = 0.03f;
    float dragThresholdPxSqr = 0.0f;
    bool inDraggingTap = false;
    float draggingTapFinishTime = 0.0f;   // game clock
    float delayAfterDragging = 0.2f;

    [[nodiscard]] bool movedRecently() const;

    void Start() override;
    void Update() override;
};

}  // namespace HalvernTools
