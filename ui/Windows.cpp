/*
 * Keeps a list of window handles that the lookups, the bulk hide and the shown test walk in order.
 * Awake rebuilds it from the hierarchy, and AddCopyOf appends windows made from templates. Lookups
 * by name and by class both pass over windows that the current screen orientation rules out.
 * LateUpdate records whether anything was shown, and the input check combines that record with the
 * live state.
 */
#include "ui/Windows.h"

#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Errors.h"
#include "ui/FillParentRect.h"

namespace HalvernTools {

void Windows::Awake() {
    ComponentHasInstance<Windows>::Awake();
    windows.clear();
    for (Window* window : gameObject().GetComponentsInChildren<Window>(true)) windows.emplace_back(window);
    if (fillParentRect) {
        // An object with a plain transform has no rectangle to stretch, so the cast yields null
        // and the fill is skipped.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform())) FillParentRect::Fill(*rect);
    }
}

void Windows::LateUpdate() {
    lastNothingShown = !anyShown();
    // The flag is static and outlives this registry, so it is stamped with the runtime it belongs
    // to.
    lastNothingShownRun = Engine::Runtime::Current().serial();
    ShowBack(backShown());
}

bool Windows::backShown() const { return anyShown(); }

void Windows::ShowBack(bool show) {
    if (Engine::GameObject* back = backParent.Get()) back->SetActive(show);
}

Windows& Windows::Require() {
    Windows* registry = instance();
    if (registry == nullptr) throw ToolkitError("Windows: the scene has no window registry");
    return *registry;
}

Window* Windows::Get(const std::string& name) const {
    for (const auto& handle : windows) {
        Window* window = handle.Get();
        // Two windows may share a name, one for each orientation: on a landscape screen a Portrait
        // "Menu" is passed over and a later Landscape "Menu" is returned.
        if (window != nullptr && window->gameObject().name() == name && OrientationOk(*window)) return window;
    }
    return nullptr;
}

bool Windows::OrientationOk(const Window& window) {
    switch (window.orientation) {
        case WindowOrientation::Portrait: return portrait();
        case WindowOrientation::Landscape: return !portrait();
        case WindowOrientation::Both: break;
    }
    return true;
}

bool Windows::portrait() {
    const Engine::ScreenOrientation current = Engine::Screen::orientation();
    return current == Engine::ScreenOrientation::Portrait || current == Engine::ScreenOrientation::PortraitUpsideDown;
}

WindowOrientation Windows::screenOrientation() {
    return portrait() ? WindowOrientation::Portrait : WindowOrientation::Landscape;
}

bool Windows::anyShown() const {
    for (const auto& handle : windows) {
        if (const Window* window = handle.Get(); window != nullptr && window->shown()) return true;
    }
    return false;
}

void Windows::CloseAllBut(const Window* exception) {
    Windows* registry = instance();
    if (registry == nullptr) return;
    // A hidden window may show or hide others from its setter: walk a snapshot of the list.
    const std::vector<Engine::Handle<Window>> snapshot = registry->windows;
    for (const auto& handle : snapshot) {
        Window* window = handle.Get();
        // Handle and shown state are read afresh at each step, since hiding an earlier window may
        // have destroyed or hidden this one.
        if (window != nullptr && window != exception && window->shown()) window->SetShown(false);
    }
}

bool Windows::inputNotBlocked() {
    const Windows* registry = instance();
    // Both tests are needed: a window closed since the last LateUpdate still blocks through the
    // recorded flag, and one just opened blocks through anyShown() before the flag catches up.
    return nothingShownAfterLoop() && !(registry != nullptr && registry->anyShown());
}

bool Windows::nothingShownAfterLoop() {
    // A value left by an earlier runtime (an earlier test, a relaunch) does not count.
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    return runtime != nullptr && lastNothingShownRun == runtime->serial() && lastNothingShown;
}

Window* Windows::Find(ClassMatch matches) const {
    for (const auto& handle : windows) {
        Window* window = handle.Get();
        if (window != nullptr && OrientationOk(*window) && matches(*window)) return window;
    }
    return nullptr;
}

Window& Windows::AddCopyOf(Window& templateWindow) {
    Window& copy = Engine::Instantiate(templateWindow, &transform());
    windows.emplace_back(&copy);
    return copy;
}

}  // namespace HalvernTools
