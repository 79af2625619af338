#pragma once

// Turns the frame's pointers and typed input into UI events, once per frame before the frame
// steps (the early UI pass calls Process on the current event system). Fingers are the pointers
// when any touches the screen; otherwise the mouse's primary button is pointer -1.
//   - press: ray cast; the nearest object from the topmost hit up through its parents with a
//     pointer-down handler gets OnPointerDown and becomes the pressed object (else the nearest
//     click handler does); the nearest drag handler is remembered;
//   - moving while pressed: after pixelDragThreshold pixels from the press, OnBeginDrag, then
//     OnDrag on every move; a drag that starts on another object than the pressed one takes the
//     press away (OnPointerUp, no click);
//   - release: OnPointerUp on the pressed object; OnPointerClick when the nearest click handler
//     under the pointer is the pressed object; OnDrop under the pointer and OnEndDrag after a drag;
//   - the mouse wheel: OnScroll on the nearest scroll handler under the mouse, before the pointers;
//   - after the pointers, the frame's typed input, entry by entry in the order it came, to the
//     selected object's OnTypedInput. Each entry goes to one object once: when a handler moves the
//     selection (a form going on to its next field), the entries after it go to the new one.
// A handler that throws is logged and dispatch goes on. A disabled event system (the press gate)
// sends nothing and forgets the pointers it was following, so a press spanning the gate never
// clicks. current() is the first enabled event system.

#include <map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class EventSystem final : public Component {
public:
    int pixelDragThreshold = 10;

    [[nodiscard]] static EventSystem* current();

    [[nodiscard]] GameObject* currentSelectedGameObject() const noexcept { return selected.Get(); }
    // Sends OnDeselect to the old selection and OnSelect to the new one.
    void SetSelectedGameObject(GameObject* object);

    // Every ray-cast target under the screen point, topmost first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The same into a list the caller keeps (cleared first).
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    // Whether the pointer with that id (-1 the mouse) is over a ray-cast target now.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;

    // The frame's pointer events; the early UI pass calls it.
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointers();
    void ProcessTyped();
    void ProcessScroll(Vector2 position, Vector2 turn);
    void ProcessPointer(PointerEventData& data, bool pressed, bool released);
    void ProcessPress(PointerEventData& data, GameObject* over);
    void ProcessRelease(PointerEventData& data, GameObject* over);
    void ProcessDrag(PointerEventData& data);
    [[nodiscard]] RaycastResult FirstHit(Vector2 position) const;

    std::map<int, PointerEventData> pointers;
    Handle<GameObject> selected;
    mutable std::vector<RaycastResult> hits;
};

}  // namespace Engine
