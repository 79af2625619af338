#pragma once

// Draws the kit's joystick: on the joystick's object, it shows the base where a drag starts, keeps
// the knob at maxDistance x dragDir from the base with the base turned to the drag's angle, and
// hides both when the drag ends. It listens to the HCJoystick on its own object.

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "kit/input/HCJoystick.h"

namespace HcUtils {

class HCJoystickView final : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> originView;    // the base
    Engine::Handle<Engine::RectTransform> pointerView;   // the knob
    Engine::Handle<Engine::Camera> uiCamera;             // none for an overlay canvas
    Engine::Handle<HCJoystick> joystick;                 // the one on the same object, taken when created
    Engine::Handle<Engine::RectTransform> rect;          // its own

    // Whether the joystick has a running drag.
    [[nodiscard]] bool IsDragging() const noexcept;

    void Awake() override;

private:
    void OnDragStarted(Engine::Vector2 screenPoint);
    void OnDragged();
    void OnDragEnded();
    void ShowViews(bool value);
    Engine::Connection dragged;
    Engine::Connection dragEnded;
    Engine::Connection dragStarted;
};

}  // namespace HcUtils
