/*
 * Keeps inactive effect copies in a queue and lends them out. Awake fills the queue; the pool's
 * Show takes the front copy, or makes one, and starts it; the view counts down in Update, hides
 * itself and goes back through the pool handle it was given.
 */
#include "services/modules/VFXPool.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"

namespace HalvernTools::VFX {

void VFXPool::Awake() {
    for (int i = 0; i < initialCount; ++i) {
        VFXView* copy = MakeCopy();
        // A missing template would fail on each further pass too, so the error is logged once.
        if (copy == nullptr) return;
        idle.emplace_back(copy);
    }
}

VFXView* VFXPool::MakeCopy() {
    const VFXView* original = effectTemplate.Get();
    if (original == nullptr) {
        Engine::Log::Error("VFXPool: '%s' has no effect template", gameObject().name().c_str());
        return nullptr;
    }
    VFXView& copy = Engine::Instantiate(*original, &transform());
    copy.gameObject().SetActive(false);
    return &copy;
}

VFXView* VFXPool::Show(Engine::Vector3 position) {
    // Copies destroyed by others while idle are dropped.
    while (!idle.empty() && !idle.front()) idle.pop_front();
    VFXView* view = nullptr;
    if (idle.empty()) {
        view = MakeCopy();
        if (view == nullptr) return nullptr;
    } else {
        view = idle.front().Get();
        idle.pop_front();
    }
    view->Show(position, this);
    return view;
}

void VFXPool::Return(VFXView& view) { idle.emplace_back(&view); }

void VFXView::Show(Engine::Vector3 position, VFXPool* fromPool) {
    pool = fromPool;
    transform().SetPosition(position);
    gameObject().SetActive(true);
    remaining = duration;
}

void VFXView::Update() {
    remaining -= Engine::Time::deltaTime();
    // With the default duration of -1 the effect ends on its first update.
    if (remaining > 0.0f) return;
    gameObject().SetActive(false);
    if (VFXPool* from = pool.Get()) from->Return(*this);
}

}  // namespace HalvernTools::VFX
