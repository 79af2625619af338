#pragma once

// The toolkit's on-screen joystick: a UI area receiving drag events. The first pointer that starts
// a drag on it holds the stick until that pointer's drag ends; while held the stick gives a
// direction inside the unit disc (dragDir) and an angle (0 up, 90 left, -90 right, -180 down),
// moves its knob and reports the pointer's screen movement through Dragged. When no pointer holds
// it, the arrow keys or W, A, S, D drive it (without Dragged or DragEnded). maxDistance is the
// knob's travel in canvas units: the full deflection (a stick without travel gives no direction).

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools {

class Joystick final : public ComponentHasInstance<Joystick>,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    static constexpr int noTouchId = -10;
    static constexpr int keyboardTouchId = -3;

    bool isFixed = false;   // the base stays where it was placed instead of jumping to the press
    float maxDistance = 100.0f;
    Engine::Handle<Engine::RectTransform> originView;    // the base
    Engine::Handle<Engine::RectTransform> pointerView;   // the knob
    bool shown = true;
    bool keyboard = true;
    Engine::Event<Engine::Vector2> Dragged;   // screen movement since the last drag event
    Engine::Event<> DragEnded;
    Engine::Vector2 lastDragPosition;
    Engine::Vector2 dragDelta;
    float angle = 0.0f;
    Engine::Vector2 dragDir;

    [[nodiscard]] int touchId() const noexcept { return touchIdValue; }
    [[nodiscard]] bool isMoving() const noexcept { return touchIdValue != noTouchId; }
    // Whatever the value, releases the stick.
    void SetIsMoving(bool value);
    [[nodiscard]] bool isDragging() const noexcept {
        return touchIdValue != noTouchId && touchIdValue != keyboardTouchId;
    }
    void Show();
    void Hide();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetTouchId(int value);
    void ApplyDirection(Engine::Vector2 value);
    void EndDrag();
    [[nodiscard]] Engine::Vector2 LocalPoint(const Engine::PointerEventData& eventData) const;

    int touchIdValue = noTouchId;
    Engine::Handle<Engine::RectTransform> rect;
};

}  // namespace HalvernTools
