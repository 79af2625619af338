/*
 * Polls the pointer to turn press, movement and release into a drag state and an end time, against
 * a pixel limit that Start computes once.
 */
#include "services/input/TouchMovedRecently.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace HalvernTools {

bool TouchMovedRecently::movedRecently() const {
    return inDraggingTap || Engine::Time::time() < draggingTapFinishTime + delayAfterDragging;
}

void TouchMovedRecently::Start() {
    const float side = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
    const float threshold = dragThreshold * side;
    // On a 1920x1080 screen, 0.03 * 1080 gives 32.4 pixels, squared 1049.76, which Update can
    // compare without taking a root.
    dragThresholdPxSqr = threshold * threshold;
}

void TouchMovedRecently::Update() {
    const bool pressed = Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0);
    const Engine::Vector3 pointer = Engine::Input::mousePosition();
    if (pressed && !inTap) {
        inTap = true;
        tapStartPos = pointer;
    } else if (pressed && !inDraggingTap) {
        // Once set, the flag holds until release, so moving back to the start is still a drag.
        if ((tapStartPos - pointer).sqrMagnitude() > dragThresholdPxSqr) inDraggingTap = true;
    } else if (!pressed && inTap) {
        if (inDraggingTap) draggingTapFinishTime = Engine::Time::time();
        inTap = false;
        inDraggingTap = false;
    }
}

}  // namespace HalvernTools
