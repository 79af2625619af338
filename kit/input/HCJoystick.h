#pragma once

// The kit's floating joystick, a scene singleton: wherever the active pointer (see ActivePointer.h)
// goes down outside the UI, a drag starts there, also when the pointer moved on within the frame
// it went down in (that movement is the first push). A press on the UI starts nothing until the
// pointer is off the UI, and then the drag starts from that point. While it lasts, dragDir is the pointer's offset
// from the start point scaled into the unit disc by maxDistance (screen pixels) and angle its
// direction in degrees (0 up, -90 right, 90 left, -180 down); Dragged reports each frame's pointer
// movement. The drag ends when the pointer leaves TouchesManager's list or the object is disabled.

#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentHasInstance.h"
#include "services/input/Touch.h"

namespace HcUtils {

class HCJoystick final : public HalvernTools::ComponentHasInstance<HCJoystick> {
public:
    static constexpr int noTouchId = -10;

    bool isFixed = false;        // kept for scenes; nothing reads it
    float maxDistance = 100.0f;  // drag radius in screen pixels; at 0 or less the drag gives no direction
    Engine::Event<Engine::Vector2> Dragged;       // this frame's pointer movement, screen pixels
    Engine::Event<Engine::Vector2> DragStarted;   // the screen point the drag started at
    Engine::Event<> DragEnded;
    Engine::Vector2 lastDragPosition;
    Engine::Vector2 dragDelta;        // the last movement passed to Dragged
    Engine::Vector2 DragDeltaScreen;  // the pointer's position minus startPosition
    Engine::Vector2 startPosition;
    Engine::Vector2 currPosition;     // kept for scenes; nothing reads it
    Engine::Handle<Engine::RectTransform> rect;   // its own, taken at start
    float angle = 0.0f;
    Engine::Vector2 dragDir;          // zero while idle
    std::shared_ptr<HalvernTools::Touch> ActiveTouch;   // the pointer of the running drag

    [[nodiscard]] bool isDragging() const noexcept { return ActiveTouch != nullptr; }
    [[nodiscard]] bool isMoving() const noexcept { return ActiveTouch != nullptr; }
    // Whatever the value, forgets the running drag's pointer (no DragEnded).
    void SetIsMoving(bool value);
    [[nodiscard]] int touchId() const noexcept { return _touchId; }
    // Stores the id; when no drag is active, also zeroes dragDir.
    void SetTouchId(int value);

    // Forgets the pointer, zeroes dragDelta and dragDir and raises DragEnded, drag or no drag.
    void EndDrag();
    // One frame of input; Update calls it.
    void UpdateInput();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartDrag(const HalvernTools::Touch& touch, Engine::Vector2 from);
    void DragStep(const HalvernTools::Touch& touch);
    [[nodiscard]] bool UiAt(Engine::Vector2 point);

    int _touchId = noTouchId;
    std::vector<Engine::RaycastResult> hits;
};

}  // namespace HcUtils
