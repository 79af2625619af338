#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformState.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/ExecuteEvents.h"

namespace Engine {
namespace {

// Enabled event systems, in enable order; the first is current.
std::vector<Handle<EventSystem>> enabledSystems;

constexpr float multiClickSeconds = 0.3f;

}  // namespace

// --- Section: current system and selection ---

EventSystem* EventSystem::current() {
    for (const Handle<EventSystem>& system : enabledSystems) {
        if (EventSystem* alive = system.Get(); alive != nullptr && alive->isActiveAndEnabled()) return alive;
    }
    return nullptr;
}

void EventSystem::Awake() { UiSystem::EnsureInstalled(); }

void EventSystem::OnEnable() {
    std::erase_if(enabledSystems,
                  [this](const Handle<EventSystem>& system) { return !system || system.Get() == this; });
    enabledSystems.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(enabledSystems,
                  [this](const Handle<EventSystem>& system) { return !system || system.Get() == this; });
    pointers.clear();
    SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected.Get() == object) return;
    BaseEventData data;
    GameObject* previous = selected.Get();
    selected = object;
    detail::ExecuteEvent<IDeselectHandler>(previous, [&data](IDeselectHandler& handler) { handler.OnDeselect(data); });
    if (selected.Get() == object) {
        detail::ExecuteEvent<ISelectHandler>(object, [&data](ISelectHandler& handler) { handler.OnSelect(data); });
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
    UiSystem::Raycast(position, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputState& input = *PlatformState::Current().input;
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
    ProcessPointers();
    if (isActiveAndEnabled()) ProcessTyped();
}

void EventSystem::ProcessPointers() {
    const InputState& input = *PlatformState::Current().input;
    if (const Vector2 turn = input.mouseScrollDelta(); turn.x != 0.0f || turn.y != 0.0f) {
        const Vector3 mouse = input.mousePosition();
        ProcessScroll({mouse.x, mouse.y}, turn);
        if (!isActiveAndEnabled()) return;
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
                data.position = touch.position;
            }
            const bool pressed = touch.phase == TouchPhase::Began;
            const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            data.delta = pressed ? Vector2::zero : touch.position - data.position;
            data.position = touch.position;
            ProcessPointer(data, pressed, released);
            if (!isActiveAndEnabled()) return;
            if (released) {
                pointers.erase(touch.fingerId);
            } else {
                pointers[touch.fingerId] = data;
            }
        }
        // Fingers that vanished without an ending phase are forgotten.
        std::erase_if(pointers, [&touches](const auto& entry) {
            return entry.first >= 0 && std::none_of(touches.begin(), touches.end(), [&entry](const TouchPoint& touch) {
                       return touch.fingerId == entry.first;
                   });
        });
        return;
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
    ProcessPointer(data, pressed, released);
    if (!isActiveAndEnabled()) return;
    pointers[-1] = data;
    std::erase_if(pointers, [](const auto& entry) { return entry.first >= 0; });
}

void EventSystem::ProcessTyped() {
    const std::vector<TypedInput>& typed = PlatformState::Current().input->typed();
    for (const TypedInput& entry : typed) {
        // The selection is read again for every entry: a handler may have moved it.
        detail::ExecuteEvent<ITypedInputHandler>(selected.Get(), [&entry](ITypedInputHandler& handler) {
            handler.OnTypedInput(entry);
        });
        if (!isActiveAndEnabled()) return;
    }
}

void EventSystem::ProcessScroll(Vector2 position, Vector2 turn) {
    PointerEventData data;
    data.pointerId = -1;
    data.position = position;
    data.scrollDelta = turn;
    data.pointerCurrentRaycast = FirstHit(position);
    detail::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                             [&data](IScrollHandler& handler) { handler.OnScroll(data); });
}

void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    if (pressed || released || data.pointerDrag) data.pointerCurrentRaycast = FirstHit(data.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) ProcessPress(data, over);
    if (released) {
        ProcessRelease(data, data.pointerCurrentRaycast.gameObject.Get());
        return;
    }
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    if (detail::GetEventHandler<ISelectHandler>(over) != selected.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressedObject =
        detail::ExecuteHierarchy<IPointerDownHandler>(over, [&data](IPointerDownHandler& handler) {
            handler.OnPointerDown(data);
        });
    if (pressedObject == nullptr) pressedObject = detail::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    if (pressedObject != nullptr && pressedObject == data.pointerPress.Get() &&
        now - data.clickTime < multiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressedObject;
    data.rawPointerPress = over;

    data.pointerDrag = detail::GetEventHandler<IDragHandler>(over);
    detail::ExecuteEvent<IInitializePotentialDragHandler>(data.pointerDrag.Get(),
                                                          [&data](IInitializePotentialDragHandler& handler) {
                                                              handler.OnInitializePotentialDrag(data);
                                                          });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over) {
    detail::ExecuteEvent<IPointerUpHandler>(data.pointerPress.Get(),
                                            [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    GameObject* clickHandler = detail::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressedObject = data.pointerPress.Get();
    if (pressedObject != nullptr && pressedObject == clickHandler && data.eligibleForClick) {
        detail::ExecuteEvent<IPointerClickHandler>(clickHandler, [&data](IPointerClickHandler& handler) {
            handler.OnPointerClick(data);
        });
    } else if (data.pointerDrag && data.dragging) {
        detail::ExecuteHierarchy<IDropHandler>(over, [&data](IDropHandler& handler) { handler.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging) {
        detail::ExecuteEvent<IEndDragHandler>(data.pointerDrag.Get(),
                                              [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        const bool beyond = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !beyond) return;
        detail::ExecuteEvent<IBeginDragHandler>(data.pointerDrag.Get(),
                                                [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (data.pointerPress != data.pointerDrag) {
        detail::ExecuteEvent<IPointerUpHandler>(data.pointerPress.Get(),
                                                [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    detail::ExecuteEvent<IDragHandler>(data.pointerDrag.Get(),
                                       [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

}  // namespace Engine
