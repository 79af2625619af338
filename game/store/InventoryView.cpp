/*
 * Turns the inventory's ItemAdded events into entries and animates the panel that holds them.
 * Awake does not go over items already in the inventory, so it must run before the inventory is
 * filled. Show and Hide share the Shown flag and a single tween, and Update reads the flag.
 */
#include "game/store/InventoryView.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "kit/scene/CameraSwitch.h"

namespace Pomvale {

using Engine::Vector3;

void InventoryView::Awake() {
    Inventory* listed = inventory.Get();
    if (listed == nullptr) return;
    itemAdded = listed->ItemAdded.Connect(this, &InventoryView::AddEntry);
}

void InventoryView::AddEntry(InventoryItem& item) {
    const InventoryItemUI* entryTemplate = template_.Get();
    const Inventory* listed = inventory.Get();
    if (entryTemplate == nullptr || listed == nullptr) return;
    // The event hands over a plain reference while Init needs the shared pointer, so the owner is
    // found by address; an item not in the list gets no entry.
    auto found = std::find_if(listed->items.begin(), listed->items.end(),
                              [&item](const auto& candidate) { return candidate.get() == &item; });
    if (found == listed->items.end()) return;
    InventoryItemUI& entry = Engine::Instantiate(*entryTemplate, itemsParent.Get());
    entry.Init(*found);
    items.emplace_back(&entry);
}

void InventoryView::Show() {
    if (Shown) return;
    // A hide still playing would otherwise go on to switch the panel off at its end.
    scaleTween.Kill();
    if (Engine::Transform* panel = scaleParent.Get()) {
        panel->gameObject().SetActive(true);
        scaleTween.Play(*panel, panel->localScale(), Vector3{1.2f, 1.2f, 1.2f}, 0.48f, Vector3{1.0f, 1.0f, 1.0f},
                        0.24f);
    }
    Shown = true;
}

void InventoryView::Hide(bool instant) {
    if (!Shown) return;
    scaleTween.Kill();
    // Cleared before the shrinking starts, so a Show during those 0.72 seconds is accepted and
    // turns the panel back.
    Shown = false;
    Engine::Transform* panel = scaleParent.Get();
    if (panel == nullptr) return;
    if (instant) {
        panel->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
        panel->gameObject().SetActive(false);
        return;
    }
    // The callback runs after this call has returned, when the transform may be gone, so it holds
    // a handle and checks it.
    const Engine::Handle<Engine::Transform> hidden(panel);
    scaleTween.Play(*panel, panel->localScale(), Vector3{1.2f, 1.2f, 1.2f}, 0.24f, Vector3{0.0f, 0.0f, 0.0f}, 0.48f,
                    [hidden] {
                        if (Engine::Transform* done = hidden.Get()) done->gameObject().SetActive(false);
                    });
}

void InventoryView::Update() {
    if (!Shown) return;
    const HcUtils::CameraSwitch* cameras = HcUtils::CameraSwitch::instance();
    const Engine::Camera* camera = cameras == nullptr ? nullptr : cameras->Camera();
    if (camera == nullptr) return;
    // Only x is replaced, by the middle of the 0 to 1 viewport range; height and depth survive the
    // round trip.
    Vector3 viewport = camera->WorldToViewportPoint(transform().position());
    viewport.x = 0.5f;
    transform().SetPosition(camera->ViewportToWorldPoint(viewport));
}

}  // namespace Pomvale
