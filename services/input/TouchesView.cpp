/*
 * Lends finger markers from a first-in, first-out pool and, while showTouches is set, mirrors the
 * tracked pointers with them. Markers leave through GetMarker and come back through Return, which
 * TouchView calls after its disappear wait. Update gathers the pointers from TouchesManager by id
 * and leaves matching them to markers to UpdateTemplatesDictionary.
 */
#include "services/input/TouchesView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "foundation/Errors.h"
#include "services/input/TouchesManager.h"

namespace HalvernTools {

void TouchesView::Awake() {
    ComponentHasInstance<TouchesView>::Awake();
    for (int i = 0; i < StartCount; ++i) {
        TouchView& marker = MakeMarker();
        marker.gameObject().SetActive(false);
        pool.emplace_back(&marker);
    }
}

TouchView& TouchesView::MakeMarker() {
    const TouchView* original = templateView.Get();
    if (original == nullptr) throw ToolkitError("TouchesView: '" + name() + "' has no marker template");
    return Engine::Instantiate(*original, &transform());
}

TouchView& TouchesView::GetMarker() {
    while (!pool.empty() && !pool.front()) pool.pop_front();
    TouchView* marker = nullptr;
    // With StartCount 2 and three markers out at once, the third is made here, and the pool holds
    // 3 once all are back. A marker still disappearing counts as out.
    if (pool.empty()) {
        marker = &MakeMarker();
    } else {
        marker = pool.front().Get();
        pool.pop_front();
    }
    marker->Appear();
    return *marker;
}

TouchView& TouchesView::CreateTouch() {
    TouchView& marker = GetMarker();
    marker.Appear();
    return marker;
}

void TouchesView::Return(TouchView& marker) {
    // A marker queued twice could be handed to two users at once.
    if (std::find(pool.begin(), pool.end(), Engine::Handle<TouchView>(&marker)) != pool.end()) return;
    pool.emplace_back(&marker);
}

void TouchesView::Update() {
    // Stays empty while showTouches is off, so markers still mirroring pointers are told to
    // disappear.
    touchesFromInput.clear();
    if (showTouches) {
        for (const auto& touch : TouchesManager::instance().touches) touchesFromInput[touch->id] = touch;
    }
    Utils::UpdateTemplatesDictionary<TouchView>(
        touchViewsFromInputTouches, touchesFromInput,
        [this](const std::shared_ptr<Touch>&) -> TouchView& { return GetMarker(); },
        [](Engine::Handle<TouchView> view) {
            if (TouchView* alive = view.Get()) alive->Disappear();
        },
        [](const std::shared_ptr<Touch>& touch, TouchView& view) { view.SetScreenPos(touch->currScreenCoo); });
}

}  // namespace HalvernTools
