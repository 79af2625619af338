/*
 * Polls the platform's input state and turns it into handler calls, keeping each pointer's press
 * and drag state between frames in a map keyed by pointer id. Process runs the wheel, then touches
 * or the mouse, then typed input; a pointer goes through a press step if it was just pressed, and
 * then a release or a drag step. Handlers may destroy or disable this system, so the steps that
 * call them hold a handle to it and return false once it has stopped, and their callers then leave
 * without touching a member. Two lists shared by all runtimes record the enabled systems and the
 * controls waiting for one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformState.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/ExecuteEvents.h"
#include "engine/ui/detail/Utf8Text.h"

namespace Engine {
namespace {

// Enabled event systems of every runtime, in enable order; the first of the current runtime is current.
std::vector<Handle<EventSystem>> enabledSystems;
// Controls focused while no event system ran in their runtime, at most one a runtime.
std::vector<Handle<Component>> awaitingSelection;

constexpr float multiClickSeconds = 0.3f;

}  // namespace

// --- Section: current system and selection ---

EventSystem* EventSystem::current() {
    // Dead or inactive entries are only skipped here; OnEnable and OnDisable prune the dead ones.
    for (const Handle<EventSystem>& system : enabledSystems) {
        EventSystem* alive = system.Get();
        if (alive != nullptr && alive->isActiveAndEnabled() && ObjectStore::IsCurrentHomeOf(*alive)) return alive;
    }
    return nullptr;
}

EventSystem* EventSystem::CurrentFor(const Component& component) {
    for (const Handle<EventSystem>& system : enabledSystems) {
        EventSystem* alive = system.Get();
        if (alive != nullptr && alive->isActiveAndEnabled() && ObjectStore::ShareHome(*alive, component)) return alive;
    }
    return nullptr;
}

Component* EventSystem::AwaitSelection(Component& control) {
    Component* replaced = nullptr;
    // Removing the entry of the control's own runtime before adding the new one keeps the list at
    // one entry per runtime. A control that already waits is removed too but not reported, so
    // asking twice returns nullptr and leaves a single entry.
    std::erase_if(awaitingSelection, [&control, &replaced](const Handle<Component>& waiting) {
        Component* alive = waiting.Get();
        if (alive == nullptr) return true;
        if (!ObjectStore::ShareHome(*alive, control)) return false;
        if (alive != &control) replaced = alive;
        return true;
    });
    awaitingSelection.emplace_back(&control);
    return replaced;
}

void EventSystem::StopAwaitingSelection(const Component& control) noexcept {
    std::erase_if(awaitingSelection,
                  [&control](const Handle<Component>& waiting) { return !waiting || waiting.Get() == &control; });
}

// Static and given a handle, so that it can be asked after a handler has destroyed the system that
// is asking.
bool EventSystem::Runs(const Handle<EventSystem>& system) noexcept {
    const EventSystem* alive = system.Get();
    return alive != nullptr && alive->isActiveAndEnabled();
}

void EventSystem::Awake() { UiSystem::EnsureInstalled(); }

void EventSystem::OnEnable() {
    // An earlier entry of this system goes first, so it is listed once and a re-enabled system
    // ranks behind those that stayed enabled.
    std::erase_if(enabledSystems,
                  [this](const Handle<EventSystem>& system) { return !system || system.Get() == this; });
    enabledSystems.emplace_back(this);
    // A system enabled behind one that already runs in the same runtime is not current there, and
    // leaves the waiting control alone.
    if (selected || CurrentFor(*this) != this) return;
    // A control focused while none ran in this runtime is this one's selection now.
    for (auto entry = awaitingSelection.begin(); entry != awaitingSelection.end(); ++entry) {
        Component* waiting = entry->Get();
        if (waiting == nullptr || !ObjectStore::ShareHome(*waiting, *this)) continue;
        // The entry is erased before the selection, whose handlers may change this list. The
        // iterator is invalid from here on, which is why the loop is left at once.
        awaitingSelection.erase(entry);
        SetSelectedGameObject(&waiting->gameObject());
        return;
    }
}

void EventSystem::OnDisable() {
    // Leaving the list comes before the deselection, so a handler that looks up the current system
    // meanwhile no longer finds this one.
    std::erase_if(enabledSystems,
                  [this](const Handle<EventSystem>& system) { return !system || system.Get() == this; });
    pointers.clear();
    SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A selected object that was destroyed reads as nullptr, so clearing the selection then ends
    // here without an event.
    if (selected.Get() == object) return;
    const Handle<EventSystem> self(this);
    const Handle<GameObject> wanted(object);
    BaseEventData data;
    GameObject* previous = selected.Get();
    // The new selection is stored before OnDeselect goes out, so a handler that reads or changes
    // the selection starts from the new state.
    selected = object;
    detail::ExecuteEvent<IDeselectHandler>(previous, [&data](IDeselectHandler& handler) { handler.OnDeselect(data); });
    // The deselected object's handlers may have destroyed the event system, moved the selection on
    // or destroyed the object to select.
    if (!self) return;
    // If an OnDeselect handler selects B while A is being selected, the nested call has already
    // sent B its OnSelect, and A gets none.
    if (GameObject* still = wanted.Get(); still != nullptr && selected.Get() == still) {
        detail::ExecuteEvent<ISelectHandler>(still, [&data](ISelectHandler& handler) { handler.OnSelect(data); });
    }
}

// --- Section: ray casts ---

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> results;
    UiSystem::Raycast(screenPosition, results);
    return results;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    UiSystem::Raycast(screenPosition, results);
}

RaycastResult EventSystem::FirstHit(Vector2 position) const {
    // The member list serves as scratch space that repeated ray casts can reuse. The front hit is
    // returned by value, so a ray cast made later from a handler cannot change it.
    UiSystem::Raycast(position, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputState& input = *PlatformState::Current().input;
    // Both cases read the live input rather than the stored pointers, so the answer does not
    // depend on whether Process has run this frame. An id that no current touch carries gives
    // false.
    if (pointerId == -1) {
        const Vector3 mouse = input.mousePosition();
        return FirstHit({mouse.x, mouse.y}).isValid();
    }
    for (const TouchPoint& touch : input.touches()) {
        if (touch.fingerId == pointerId) return FirstHit(touch.position).isValid();
    }
    return false;
}

// --- Section: the frame's pointers ---

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Typed input goes second so that a press which changes the selection decides where this
    // frame's keys go.
    if (ProcessPointers()) ProcessTyped();
}

bool EventSystem::ProcessPointers() {
    const Handle<EventSystem> self(this);
    const InputState& input = *PlatformState::Current().input;
    if (const Vector2 turn = input.mouseScrollDelta(); turn.x != 0.0f || turn.y != 0.0f) {
        const Vector3 mouse = input.mousePosition();
        if (!ProcessScroll({mouse.x, mouse.y}, turn)) return false;
    }
    const std::vector<TouchPoint>& touches = input.touches();
    if (!touches.empty()) {
        for (const TouchPoint& touch : touches) {
            // Handlers may switch the event system off (which forgets every pointer), so the
            // pointer is worked on as a copy and put back only while the system still runs.
            const auto found = pointers.find(touch.fingerId);
            PointerEventData data;
            if (found != pointers.end()) {
                data = found->second;
            } else {
                data.pointerId = touch.fingerId;
                // A new pointer starts where it is now, so its first delta is zero and not the
                // distance from the origin.
                data.position = touch.position;
            }
            const bool pressed = touch.phase == TouchPhase::Began;
            const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            // The delta needs the old position, so it is taken before the position is overwritten:
            // from (100, 50) to (104, 47) it is (4, -3).
            data.delta = pressed ? Vector2::zero : touch.position - data.position;
            data.position = touch.position;
            if (!ProcessPointer(data, pressed, released)) return false;
            if (released) {
                pointers.erase(touch.fingerId);
            } else {
                pointers[touch.fingerId] = data;
            }
        }
        // Fingers that vanished without an ending phase are forgotten.
        std::erase_if(pointers, [&touches](const auto& entry) {
            // The id test spares the mouse's entry, -1, which must outlive frames with touches.
            return entry.first >= 0 && std::none_of(touches.begin(), touches.end(), [&entry](const TouchPoint& touch) {
                       return touch.fingerId == entry.first;
                   });
        });
        // The mouse is not read while touches are reported, so one tap is not handled as two
        // pointers.
        return true;
    }
    const Vector3 mouse = input.mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    const auto found = pointers.find(-1);
    PointerEventData data;
    if (found != pointers.end()) {
        data = found->second;
    } else {
        data.pointerId = -1;
        data.position = position;
    }
    const bool pressed = input.GetMouseButtonDown(0);
    const bool released = input.GetMouseButtonUp(0);
    data.delta = pressed ? Vector2::zero : position - data.position;
    data.position = position;
    if (!ProcessPointer(data, pressed, released)) return false;
    pointers[-1] = data;
    // No finger is on the screen here, so every entry with an id from 0 up is a leftover.
    std::erase_if(pointers, [](const auto& entry) { return entry.first >= 0; });
    return true;
}

void EventSystem::ProcessTyped() {
    for (const TypedInput& entry : PlatformState::Current().input->typed()) {
        if (entry.key != KeyCode::None) {
            if (!SendTyped(entry)) return;
            continue;
        }
        // Text goes character by character, so that what follows a change that ends the edit (or
        // moves it on) goes where the keys go then.
        bool runs = true;
        TypedInput character;
        detail::ForEachCharacter(entry.text, [this, &runs, &character](char32_t, const std::string& bytes) {
            character.text = bytes;
            // The result both stops the walk over the characters and, through runs, tells the
            // outer loop to stop.
            runs = SendTyped(character);
            return runs;
        });
        if (!runs) return;
    }
}

bool EventSystem::SendTyped(const TypedInput& entry) {
    const Handle<EventSystem> self(this);
    // The selection is read again for every entry: a handler may have moved it.
    detail::ExecuteEvent<ITypedInputHandler>(selected.Get(),
                                             [&entry](ITypedInputHandler& handler) { handler.OnTypedInput(entry); });
    return Runs(self);
}

bool EventSystem::ProcessScroll(Vector2 position, Vector2 turn) {
    const Handle<EventSystem> self(this);
    // The wheel gets event data of its own, so turning it in the middle of a press or drag leaves
    // the mouse's stored state alone.
    PointerEventData data;
    data.pointerId = -1;
    data.position = position;
    data.scrollDelta = turn;
    data.pointerCurrentRaycast = FirstHit(position);
    (void)detail::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                   [&data](IScrollHandler& handler) { handler.OnScroll(data); });
    return Runs(self);
}

bool EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    // The ray cast is made only when its result is needed. A pointer that merely hovers keeps the
    // result of an earlier frame.
    if (pressed || released || data.pointerDrag) data.pointerCurrentRaycast = FirstHit(data.position);
    // Press and release are tested separately because both can fall in one frame; they are then
    // handled in that order and the click is not lost.
    if (pressed && !ProcessPress(data)) return false;
    // Movement in the frame of the release sends no OnDrag; a drag handler finds the final
    // position in the data of OnEndDrag.
    if (released) return ProcessRelease(data);
    return ProcessDrag(data);
}

// The objects a press, a release and a drag work on are held through the event data's handles and
// read again after every handler, which may have destroyed them.
bool EventSystem::ProcessPress(PointerEventData& data) {
    const Handle<EventSystem> self(this);
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    // Set before OnInitializePotentialDrag is sent below, so a handler may turn it off there and
    // have the drag begin at the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    const Handle<GameObject>& over = data.pointerCurrentRaycast.gameObject;

    // The nearest select handler is compared, not the object hit, so a press on a child of the
    // selected control does not deselect it. This step only clears the selection; it does not
    // select what was pressed.
    if (detail::GetEventHandler<ISelectHandler>(over.Get()) != selected.Get()) {
        SetSelectedGameObject(nullptr);
        if (!Runs(self)) return false;
    }

    Handle<GameObject> pressedObject =
        detail::ExecuteHierarchy<IPointerDownHandler>(over.Get(), [&data](IPointerDownHandler& handler) {
            handler.OnPointerDown(data);
        });
    if (!Runs(self)) return false;
    // Without this an object that handles only clicks would never be the pressed object, and the
    // release could not match it.
    if (!pressedObject) pressedObject = detail::GetEventHandler<IPointerClickHandler>(over.Get());

    const float now = Time::unscaledTime();
    if (pressedObject && pressedObject == data.pointerPress && now - data.clickTime < multiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressedObject;
    data.rawPointerPress = over;

    // Looked up apart from the pressed object: a button inside a draggable parent is pressed while
    // the parent is remembered for the drag. ProcessDrag settles which of them keeps the pointer.
    data.pointerDrag = detail::GetEventHandler<IDragHandler>(over.Get());
    detail::ExecuteEvent<IInitializePotentialDragHandler>(data.pointerDrag.Get(),
                                                          [&data](IInitializePotentialDragHandler& handler) {
                                                              handler.OnInitializePotentialDrag(data);
                                                          });
    return Runs(self);
}

bool EventSystem::ProcessRelease(PointerEventData& data) {
    const Handle<EventSystem> self(this);
    const Handle<GameObject>& over = data.pointerCurrentRaycast.gameObject;
    detail::ExecuteEvent<IPointerUpHandler>(data.pointerPress.Get(),
                                            [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (!Runs(self)) return false;
    // Looked up only after OnPointerUp, whose handler may have changed the objects. A press that
    // slid from one button to another clicks neither, while one that moved from a button's edge to
    // its label still clicks.
    GameObject* clickHandler = detail::GetEventHandler<IPointerClickHandler>(over.Get());
    GameObject* pressedObject = data.pointerPress.Get();
    if (pressedObject != nullptr && pressedObject == clickHandler && data.eligibleForClick) {
        detail::ExecuteEvent<IPointerClickHandler>(clickHandler, [&data](IPointerClickHandler& handler) {
            handler.OnPointerClick(data);
        });
    } else if (data.pointerDrag && data.dragging) {
        (void)detail::ExecuteHierarchy<IDropHandler>(over.Get(),
                                                     [&data](IDropHandler& handler) { handler.OnDrop(data); });
    }
    if (!Runs(self)) return false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // OnEndDrag comes after the click or drop, with the press already cleared but dragging and
    // pointerDrag still set for the handler to read.
    if (data.pointerDrag && data.dragging) {
        detail::ExecuteEvent<IEndDragHandler>(data.pointerDrag.Get(),
                                              [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.dragging = false;
    // The mouse's entry lives on after the release; without this reset, moving with the button up
    // would go on dragging.
    data.pointerDrag = nullptr;
    return Runs(self);
}

bool EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return true;
    const Handle<EventSystem> self(this);
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Measured from the press, so slow movement adds up, and squared to spare the root. With a
        // threshold of 10, a move of (6, 8) gives 100 and starts the drag, while (6, 7) gives 85
        // and does not.
        const bool beyond = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !beyond) return true;
        detail::ExecuteEvent<IBeginDragHandler>(data.pointerDrag.Get(),
                                                [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        if (!Runs(self)) return false;
        // Set only after OnBeginDrag, whose handler still reads false. The first OnDrag follows in
        // the same frame.
        data.dragging = true;
    }
    // Dragging a list by one of its items ends the item's press here, before the list gets its
    // OnDrag. When both are the same object the press stays, and a release over it can still
    // click.
    if (data.pointerPress != data.pointerDrag) {
        detail::ExecuteEvent<IPointerUpHandler>(data.pointerPress.Get(),
                                                [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        if (!Runs(self)) return false;
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    detail::ExecuteEvent<IDragHandler>(data.pointerDrag.Get(),
                                       [&data](IDragHandler& handler) { handler.OnDrag(data); });
    return Runs(self);
}

}  // namespace Engine
