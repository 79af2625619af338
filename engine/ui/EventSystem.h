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
//   - after the pointers, the frame's typed input, in the order it came, to the selected object's
//     OnTypedInput: a key press as one entry, typed text character by character. Each goes to one
//     object once: when a handler moves the selection (a form going on to its next field) or ends
//     the edit, what comes after goes to the new selection, or nowhere.
// A handler that throws is logged and dispatch goes on. A handler may destroy anything, the event
// system included: the dispatch stops where the event system is gone or switched off. A disabled
// event system (the press gate) sends nothing and forgets the pointers it was following, so a
// press spanning the gate never clicks. current() is the first enabled event system of the
// current runtime; CurrentFor that of a component's own runtime, whichever runtime is current.
// A control focused while no event system runs in its runtime waits for one (AwaitSelection).

#include <map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

struct TypedInput;

class EventSystem final : public Component {
public:
    int pixelDragThreshold = 10;

    [[nodiscard]] static EventSystem* current();
    [[nodiscard]] static EventSystem* CurrentFor(const Component& component);

    // - AwaitSelection: a control is focused while no event system runs in its runtime (none made
    //   yet, or each switched off); the first of that runtime that comes on selects the control's
    //   object, unless it has a selection by then. One control waits in a runtime: the one it
    //   replaces is returned (nullptr for none).
    // - StopAwaitingSelection: the control waits no more (nothing when it does not wait).
    static Component* AwaitSelection(Component& control);
    static void StopAwaitingSelection(const Component& control) noexcept;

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
    // Each step returns whether the event system still runs after the handlers it called: neither
    // destroyed nor switched off. Once it does not, nothing of it is read again.
    [[nodiscard]] bool ProcessPointers();
    void ProcessTyped();
    [[nodiscard]] bool SendTyped(const TypedInput& entry);
    [[nodiscard]] bool ProcessScroll(Vector2 position, Vector2 turn);
    [[nodiscard]] bool ProcessPointer(PointerEventData& data, bool pressed, bool released);
    [[nodiscard]] bool ProcessPress(PointerEventData& data);
    [[nodiscard]] bool ProcessRelease(PointerEventData& data);
    [[nodiscard]] bool ProcessDrag(PointerEventData& data);
    // Whether the event system the handle names still runs.
    [[nodiscard]] static bool Runs(const Handle<EventSystem>& system) noexcept;
    [[nodiscard]] RaycastResult FirstHit(Vector2 position) const;

    std::map<int, PointerEventData> pointers;
    Handle<GameObject> selected;
    mutable std::vector<RaycastResult> hits;
};

}  // namespace Engine
