/*
 * Keeps a registry of marked scene objects grouped by name and drives the rows that switch each
 * group on and off. A DisablableSceneObject adds its object in Awake and takes it out in
 * OnDestroy. DebugSceneObjectsDisabling reads the names every frame and keeps a row for each, and
 * a row looks its group up again by name when it is toggled or counted. The registry is static,
 * and access goes through Names(), which empties it when another runtime has become current.
 */
#include "debug/DebugSceneObjectsDisabling.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "foundation/UtilsScene.h"
#include "foundation/UtilsTemplates.h"

namespace HalvernTools::DebugTools {

std::string DisablableSceneObject::markerName() const {
    return nameOverride.empty() ? gameObject().name() : nameOverride;
}

void DisablableSceneObject::Awake() {
    registeredName = markerName();
    registered = true;
    DebugDisablerToggleView::Add(registeredName, gameObject());
}

void DisablableSceneObject::OnDestroy() {
    // Under the name it registered with, even if nameOverride changed since.
    if (registered) DebugDisablerToggleView::Remove(registeredName, gameObject());
    registered = false;
}

DebugDisablerToggleView::Registry& DebugDisablerToggleView::Names() {
    const std::uint64_t current = Engine::Runtime::Current().serial();
    // The static registry outlives the runtime whose objects it lists, so a changed serial drops
    // the old groups before they are read or added to.
    if (registryRuntime != current) {
        registry.clear();
        registryRuntime = current;
    }
    return registry;
}

const DebugDisablerToggleView::Registry& DebugDisablerToggleView::goToDisable() { return Names(); }

void DebugDisablerToggleView::Add(const std::string& markerName, Engine::GameObject& sceneObject) {
    Registry& names = Names();
    auto entry =
        std::find_if(names.begin(), names.end(), [&markerName](const auto& e) { return e.first == markerName; });
    // A new name goes to the end, which keeps the first-registration order; two objects registered
    // as "Lamp" share one entry with two handles.
    if (entry == names.end()) entry = names.insert(names.end(), {markerName, {}});
    entry->second.emplace_back(&sceneObject);
}

void DebugDisablerToggleView::Remove(const std::string& markerName, Engine::GameObject& sceneObject) {
    Registry& names = Names();
    auto entry =
        std::find_if(names.begin(), names.end(), [&markerName](const auto& e) { return e.first == markerName; });
    // The name can be gone when the registry was emptied for a new runtime after the marker
    // registered.
    if (entry == names.end()) return;
    auto& objects = entry->second;
    const auto found =
        std::find_if(objects.begin(), objects.end(),
                     [&sceneObject](const Engine::Handle<Engine::GameObject>& o) { return o.Get() == &sceneObject; });
    // Only the handle goes. An emptied group keeps its entry, so its row stays and counts "0 total
    // 0 enabled 0 disabled".
    if (found != objects.end()) objects.erase(found);
}

void DebugDisablerToggleView::Awake() {
    if (Engine::Toggle* control = toggle.Get()) {
        toggled = control->onValueChanged.Connect(this, &DebugDisablerToggleView::SetEnabled);
    }
}

void DebugDisablerToggleView::Show(const std::string& newName) {
    name = newName;
    Utils::SetTextSafe(nameLabel, name);
}

void DebugDisablerToggleView::SetEnabled(bool enable) {
    for (const auto& [entryName, objects] : Names()) {
        if (entryName != name) continue;
        for (const auto& sceneObject : objects) {
            if (Engine::GameObject* live = sceneObject.Get()) live->SetActive(enable);
        }
    }
}

// Counts the object's own switch, the one SetEnabled sets, not the state of its parents. Three
// live objects with one switched off give "3 total 2 enabled 1 disabled"; handles that no longer
// resolve are in none of the numbers.
std::string DebugDisablerToggleView::CountText() const {
    int total = 0;
    int on = 0;
    for (const auto& [entryName, objects] : Names()) {
        if (entryName != name) continue;
        for (const auto& sceneObject : objects) {
            const Engine::GameObject* live = sceneObject.Get();
            if (live == nullptr) continue;
            ++total;
            on += live->activeSelf() ? 1 : 0;
        }
    }
    return std::to_string(total) + " total " + std::to_string(on) + " enabled " + std::to_string(total - on) +
           " disabled";
}

void DebugDisablerToggleView::Update() {
    if (Engine::Label* label = countLabel.Get()) {
        std::string text = CountText();
        // Assigned only on a change, so a steady count leaves the label untouched.
        if (label->text != text) label->text = std::move(text);
    }
}

void DebugSceneObjectsDisabling::Update() {
    DebugDisablerToggleView* rowTemplate = template_.Get();
    if (rowTemplate == nullptr) return;
    names.clear();
    for (const auto& entry : DebugDisablerToggleView::goToDisable()) names.push_back(entry.first);
    Utils::UpdateTemplatesList<DebugDisablerToggleView>(
        shown, names, *rowTemplate, &transform(),
        [](const std::string& rowName, DebugDisablerToggleView& row) { row.Show(rowName); }, false);
    // Switching the layout every other frame makes it arrange the rows again.
    if (Engine::LayoutGroup* group = layout.Get()) group->SetEnabled(!group->enabled());
}

}  // namespace HalvernTools::DebugTools
