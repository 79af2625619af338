/*
 * Turns canvases, cameras, the controller loop and the game's scripts off and on in the running
 * scene. DebugSwitchList holds the flow for canvases and cameras: Refresh collects the items,
 * fills the dropdown in the same order and updates the toggle, while OnSelected and OnSwitched
 * react to the user and end in another Refresh. The changingControls flag keeps changes made by
 * the code from being taken for the user's. The controllers page sets the game root's running
 * type, and the components page remembers what it switched off so that EnableAll can find it
 * again.
 */
#include "debug/DebugScenePerformance.h"

#include <algorithm>
#include <string_view>

#include "ECSGame/GameRoot.h"
#include "debug/DebugPanel.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::DebugTools {
namespace {

// Script namespaces that stay on: the engine's own (its UI, camera rig, entity store and rich
// text live under it here) and the developer tools'.
constexpr std::string_view keptNamespaces[] = {"Engine.", "HalvernTools.DebugTools"};

// Both the object and the component must be on, and the object counts with its parents. A canvas
// switched on below an inactive parent is therefore still listed as "off".
bool IsOn(const Engine::Canvas& canvas) { return canvas.gameObject().activeInHierarchy() && canvas.enabled(); }
bool IsOn(const Engine::Camera& camera) { return camera.gameObject().activeInHierarchy() && camera.enabled(); }

bool IsKeptType(const Engine::Component& component) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Current().Find(typeid(component));
    // A type the registry does not know is no scene script of the game.
    if (type == nullptr) return true;
    // Compares the start of the registered full name: "HalvernTools.DebugTools.DebugPanel" is
    // kept, a name starting with "HalvernTools.Game" is not. The dot in "Engine." keeps a
    // namespace that merely begins with the same letters from matching.
    return std::any_of(std::begin(keptNamespaces), std::end(keptNamespaces), [type](std::string_view prefix) {
        return std::string_view(type->fullName).starts_with(prefix);
    });
}

template <class T>
std::vector<Engine::Handle<T>> Handles(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

}  // namespace

template <class T>
void DebugSwitchList<T>::Awake() {
    if (Engine::Dropdown* dropdown = selector.Get()) {
        selectorChanged = dropdown->onValueChanged.Connect(this, &DebugSwitchList<T>::OnSelected);
    }
    if (Engine::Toggle* toggle = selectedOn.Get()) {
        selectedOnChanged = toggle->onValueChanged.Connect(this, &DebugSwitchList<T>::OnSwitched);
    }
}

template <class T>
T* DebugSwitchList<T>::Selected() const {
    const Engine::Dropdown* dropdown = selector.Get();
    if (dropdown == nullptr) return nullptr;
    const int index = dropdown->value();
    // The dropdown's index is an index into items, because Refresh fills both in one order. The
    // check also covers an empty list, where the dropdown can still report 0.
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)].Get();
}

template <class T>
void DebugSwitchList<T>::Refresh() {
    Engine::Dropdown* dropdown = selector.Get();
    // Read before the options are cleared. The position is remembered, not the item: with 4
    // remembered and three items left, the choice falls back to 0.
    const int remembered = dropdown != nullptr ? dropdown->value() : 0;
    items = Collect();
    int on = 0;
    std::vector<std::string> options;
    for (const auto& item : items) {
        const bool itemOn = IsOn(*item);
        on += itemOn ? 1 : 0;
        options.push_back(item->gameObject().name() + (itemOn ? " on" : " off"));
    }
    // Saved and put back rather than cleared, because OnSelected and OnSwitched call Refresh with
    // the flag already set and still rely on it afterwards.
    const bool wasChanging = changingControls;
    changingControls = true;
    if (dropdown != nullptr) {
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
        dropdown->SetValueWithoutNotify(remembered >= 0 && remembered < static_cast<int>(items.size()) ? remembered
                                                                                                       : 0);
        dropdown->RefreshShownValue();
    }
    // The switch shows the selected item as it is now, whoever changed it last.
    if (Engine::Toggle* toggle = selectedOn.Get()) {
        const T* selected = Selected();
        toggle->SetIsOnWithoutNotify(selected != nullptr && IsOn(*selected));
    }
    changingControls = wasChanging;
    if (Engine::Label* label = status.Get()) {
        label->text = std::to_string(items.size()) + " " + Noun() + ", " + std::to_string(on) + " enabled";
    }
}

template <class T>
void DebugSwitchList<T>::OnSelected() {
    if (changingControls) return;
    T* selected = Selected();
    if (selected == nullptr) return;
    changingControls = true;
    // Should this call back into OnSwitched, the flag makes it return at once, so choosing an item
    // does not switch it.
    if (Engine::Toggle* toggle = selectedOn.Get()) toggle->SetIsOn(IsOn(*selected));
    Refresh();
    changingControls = false;
}

template <class T>
void DebugSwitchList<T>::OnSwitched(bool on) {
    if (changingControls) return;
    T* selected = Selected();
    if (selected == nullptr) return;
    changingControls = true;
    // IsOn asks for both the component and its object, so both are set; with only one of them
    // switched on, an item that had both off would stay "off".
    selected->SetEnabled(on);
    selected->gameObject().SetActive(on);
    Refresh();
    changingControls = false;
}

// The members of the template are defined in this file and not in the header, so each T in use is
// instantiated here. Another list type needs its own line and an IsOn overload declared above the
// template.
template class DebugSwitchList<Engine::Canvas>;
template class DebugSwitchList<Engine::Camera>;

std::vector<Engine::Handle<Engine::Canvas>> DebugCanvasPerformance::Collect() const {
    std::vector<Engine::Handle<Engine::Canvas>> found;
    for (Engine::Canvas* canvas : Utils::FindSceneObjectsWithInactive<Engine::Canvas>()) {
        // A canvas under another canvas is not a root one, whether that parent is on or off.
        const Engine::Transform* parent = canvas->transform().parent();
        // The search starts at the parent so that the canvas does not find itself. A canvas
        // "Popup" below a canvas "HUD" is left out and "HUD" is listed.
        const bool nested = parent != nullptr && parent->gameObject().GetComponentInParent<Engine::Canvas>() != nullptr;
        if (nested || canvas->gameObject().name().find("Template") != std::string::npos) continue;
        found.emplace_back(canvas);
    }
    return found;
}

std::vector<Engine::Handle<Engine::Camera>> DebugCamerasPerformance::Collect() const {
    return Handles(Utils::FindSceneObjectsWithInactive<Engine::Camera>());
}

void DebugControllersPerformance::Awake() {
    ShowState(true);
    if (Engine::Button* button = enableButton.Get()) {
        enableClicked =
            button->onClick.Connect(this, [](DebugControllersPerformance& page) { page.SetControllersEnabled(true); });
    }
    if (Engine::Button* button = disableButton.Get()) {
        disableClicked =
            button->onClick.Connect(this, [](DebugControllersPerformance& page) { page.SetControllersEnabled(false); });
    }
}

void DebugControllersPerformance::SetControllersEnabled(bool on) {
    ECSGame::GameRoot<void>* root = ECSGame::GameRoot<void>::instance();
    // Without a game root nothing changes, and the buttons keep showing the earlier state.
    if (root == nullptr) return;
    root->runningType = on ? ECSGame::GameRunningType::Auto : ECSGame::GameRunningType::Manual;
    ShowState(on);
}

void DebugControllersPerformance::ShowState(bool on) {
    // Shows just the button that would change something: Disable while on, Enable while off. A
    // missing button is passed as null instead of being dereferenced.
    Utils::SetActiveSafe(enableButton.Get() != nullptr ? &enableButton->gameObject() : nullptr, !on);
    Utils::SetActiveSafe(disableButton.Get() != nullptr ? &disableButton->gameObject() : nullptr, on);
}

void DebugComponentsPerformance::Awake() {
    ShowState();
    if (Engine::Button* button = disableButton.Get()) {
        disableClicked = button->onClick.Connect(this, &DebugComponentsPerformance::DisableAll);
    }
    if (Engine::Button* button = enableButton.Get()) {
        enableClicked = button->onClick.Connect(this, &DebugComponentsPerformance::EnableAll);
    }
}

void DebugComponentsPerformance::DisableAll() {
    disabled.clear();
    // The panel this page belongs to keeps working, inactive parts included.
    std::vector<Engine::Component*> kept;
    if (DebugPanel* panel = gameObject().GetComponentInParent<DebugPanel>()) {
        for (Engine::Component* component : panel->gameObject().GetComponentsInChildren<Engine::Component>(true))
            kept.push_back(component);
    }
    // binary_search below needs sorted input; it runs for the components that pass the type check,
    // so a linear search of the panel would be repeated many times.
    std::sort(kept.begin(), kept.end());
    std::vector<Engine::Component*> collected;
    for (Engine::Component* component : Utils::FindSceneObjectsWithInactive<Engine::Component>()) {
        // A Transform is a component as well, but it places its object and is no script to switch
        // off.
        if (dynamic_cast<Engine::Transform*>(component) != nullptr || IsKeptType(*component)) continue;
        if (std::binary_search(kept.begin(), kept.end(), component)) continue;
        collected.push_back(component);
    }
    for (Engine::Component* component : collected) {
        component->SetEnabled(false);
        disabled.emplace_back(component);
    }
    ShowState();
}

void DebugComponentsPerformance::EnableAll() {
    for (const auto& component : disabled) {
        // Destroyed since it was switched off: nothing to switch back on.
        if (Engine::Component* live = component.Get()) live->SetEnabled(true);
    }
    // Emptied before ShowState, which takes an empty list to mean that the components are on.
    disabled.clear();
    ShowState();
}

void DebugComponentsPerformance::ShowState() {
    // The list is the state: if DisableAll found nothing to switch off, the page goes on offering
    // Disable.
    const bool on = componentsEnabled();
    Utils::SetActiveSafe(disableButton.Get() != nullptr ? &disableButton->gameObject() : nullptr, on);
    Utils::SetActiveSafe(enableButton.Get() != nullptr ? &enableButton->gameObject() : nullptr, !on);
}

}  // namespace HalvernTools::DebugTools
