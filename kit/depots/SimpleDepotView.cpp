/*
 * Mirrors a depot's state on UI elements, treating the depot and each element as optional. Awake
 * picks the icon once, UpdateView rewrites text and bar from the current amounts, and Depot_Filled
 * runs a two-part scale tween whose second half is started by the completion of the first. Both
 * halves are kept in the same handle, so one check tells whether a pulse is running.
 */
#include "kit/depots/SimpleDepotView.h"

#include <cstdio>

#include "engine/core/Transform.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceManager.h"

namespace HcUtils {
namespace {

constexpr float pulseScale = 1.2f;
constexpr float pulseSeconds = 0.3f;   // each way

}  // namespace

void SimpleDepotView::Awake() {
    DepotViewOf::Awake();
    SimpleDepot* shown = Depot();
    Engine::Image* image = icon.Get();
    if (shown == nullptr || image == nullptr) return;
    ResourceManager* registry = ResourceManager::instance();
    if (registry == nullptr) return;
    if (ResourceInfo* info = registry->GetResourceInfo(shown->Type())) image->sprite = info->icon;
}

void SimpleDepotView::UpdateView() {
    SimpleDepot* shown = Depot();
    if (shown == nullptr) return;
    if (Engine::Label* label = text.Get()) {
        // With 32-bit ints each number needs at most 11 characters, so slash and terminator
        // included 24 of the 32 bytes are used.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d/%d", shown->Amount(), shown->Capacity());
        label->text = buffer;
    }
    if (Engine::Image* bar = progressImage.Get()) bar->SetFillAmount(shown->FillAmount());
}

void SimpleDepotView::Depot_Filled(IDepot& /*filled*/) {
    Engine::Transform* pulsed = rotationParent.Get();
    if (pulsed == nullptr) return;
    if (pulse.IsActive()) {
        pulse.Kill();
    } else {
        // Read only while no pulse runs: a scale of 1.1 caught halfway through a pulse would
        // become the new rest scale, and the size would drift.
        restScale = pulsed->localScale();
    }
    const Engine::Handle<Engine::Transform> target(pulsed);
    const Engine::Vector3 from = restScale;
    const Engine::Vector3 to{pulseScale, pulseScale, pulseScale};
    const Engine::Handle<SimpleDepotView> self(this);
    auto scaleTo = [target](Engine::Vector3 a, Engine::Vector3 b) {
        return [target, a, b](float t) {
            if (Engine::Transform* scaled = target.Get()) scaled->SetLocalScale(a + (b - a) * t);
        };
    };
    pulse = Engine::Tween::Float(0.0f, 1.0f, pulseSeconds, scaleTo(from, to));
    pulse
        .OnComplete([self, target, from, to, scaleTo] {
            SimpleDepotView* view = self.Get();
            if (view == nullptr) return;
            view->pulse = Engine::Tween::Float(0.0f, 1.0f, pulseSeconds, scaleTo(to, from));
            view->pulse.SetLink(Engine::Handle<Engine::Object>(target.Get()));
        })
        .SetLink(Engine::Handle<Engine::Object>(pulsed));
}

}  // namespace HcUtils
