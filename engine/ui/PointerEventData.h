#pragma once

// What the event system tells handlers about one pointer (a finger, or the mouse as id -1), and
// what a UI ray cast finds under a screen point.

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Graphic;

// One graphic under a screen point. Results of one ray cast come topmost first.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Camera> camera;     // the canvas's event camera; null for an overlay canvas
    float distance = 0.0f;     // along the camera ray; 0 without a camera
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;      // of the canvas that drew it
    int depth = 0;             // draw order inside the canvases
    int index = 0;             // place in the results

    [[nodiscard]] bool isValid() const noexcept { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// Data handed to selection handlers.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler may mark the event used; nothing in the engine reads it.
    bool used = false;
};

class PointerEventData final : public BaseEventData {
public:
    int pointerId = -1;            // finger id; -1 for the mouse
    PointerButton button = PointerButton::Left;
    Vector2 position;              // screen pixels, origin bottom-left
    Vector2 delta;                 // since the previous frame
    Vector2 pressPosition;
    Vector2 scrollDelta;           // the wheel's turn this frame: x to the right, y away from the user
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerPress;      // the object that took the press (down handler, else click handler)
    Handle<GameObject> rawPointerPress;   // what was under the pointer at the press
    Handle<GameObject> pointerDrag;       // the drag handler found at the press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;        // real time of the last click

    // The camera of the canvas the press went to; nullptr for an overlay canvas.
    [[nodiscard]] Camera* pressEventCamera() const noexcept { return pointerPressRaycast.camera.Get(); }
    [[nodiscard]] Camera* enterEventCamera() const noexcept { return pointerCurrentRaycast.camera.Get(); }
    [[nodiscard]] bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace Engine
