#pragma once

// The scene's window registry: a flat list of every window under its object (inactive ones too,
// in hierarchy order) followed by the windows it made from templates, in creation order. Windows
// are never removed from the list; a destroyed one reads as absent. It hides windows in bulk,
// drives an optional backdrop and tells input code whether a window is in the way.
// Reached through Windows::instance(). Main thread only.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "foundation/ComponentHasInstance.h"
#include "ui/Window.h"

namespace HalvernTools {

class Windows : public ComponentHasInstance<Windows> {
public:
    std::vector<Engine::Handle<Window>> windows;
    bool fillParentRect = true;   // stretch the registry's rectangle over its parent when created
    Engine::Handle<Engine::GameObject> backParent;   // a backdrop shown behind the windows; may be unset

    void Awake() override;
    void LateUpdate() override;
    // Whether the backdrop should show; default: anyShown().
    [[nodiscard]] virtual bool backShown() const;
    virtual void ShowBack(bool show);

    // The registry instance; throws ToolkitError when the scene has none.
    [[nodiscard]] static Windows& Require();

    // - Get(name): the first window in list order whose object's name is exactly name and that is
    //   allowed in the current orientation; nullptr when there is none.
    // - Get<T>(templateWindow, inheritance): the first allowed window whose class is exactly T (or,
    //   with inheritance, T or derived); when there is none and templateWindow is set, a copy of it
    //   made under the registry's object and added to the list (keeping the template's active flag;
    //   never shown here). nullptr otherwise.
    [[nodiscard]] Window* Get(const std::string& name) const;
    template <class T>
    T* Get(T* templateWindow, bool inheritance);

    [[nodiscard]] static bool OrientationOk(const Window& window);
    [[nodiscard]] static bool portrait();
    [[nodiscard]] static WindowOrientation screenOrientation();
    [[nodiscard]] bool anyShown() const;

    // Hide every shown window of the list but exception, in list order; nothing without a registry.
    static void CloseAll() { CloseAllBut(nullptr); }
    static void CloseAllBut(const Window* exception);

    // Input passes only when no window was shown at the registry's last end-of-frame step and none
    // is shown now.
    [[nodiscard]] static bool inputNotBlocked();
    // No window was shown at the registry's last end-of-frame step (false until the first one in
    // this run).
    [[nodiscard]] static bool nothingShownAfterLoop();

private:
    using ClassMatch = bool (*)(const Window& window);
    [[nodiscard]] Window* Find(ClassMatch matches) const;
    Window& AddCopyOf(Window& templateWindow);

    static inline bool lastNothingShown = false;
    static inline std::uint64_t lastNothingShownRun = 0;   // the runtime that set lastNothingShown
};

template <class T>
T* Windows::Get(T* templateWindow, bool inheritance) {
    const ClassMatch matches = inheritance
                                   ? +[](const Window& window) { return dynamic_cast<const T*>(&window) != nullptr; }
                                   : +[](const Window& window) { return typeid(window) == typeid(T); };
    if (Window* found = Find(matches)) return dynamic_cast<T*>(found);
    if (templateWindow == nullptr) return nullptr;
    return dynamic_cast<T*>(&AddCopyOf(*templateWindow));
}

// --- Window's template members, now that both classes are complete ---

template <class T>
T* Window::Get() {
    return Windows::Require().template Get<T>(nullptr, false);
}

template <class T>
T* Window::Show(T* templateWindow) {
    T* window = Windows::Require().template Get<T>(templateWindow, true);
    if (window != nullptr) window->SetShown(true);
    return window;
}

template <class T>
void Window::ShowWithDelay(std::function<float(T&)> getDelay) {
    T* window = Windows::Require().template Get<T>(nullptr, true);
    // No window, no delay to ask for: the delay function may rely on the window being there.
    if (window == nullptr) return;
    ShowAfterRealSeconds(Engine::Handle<Window>(window), getDelay ? getDelay(*window) : 0.0f);
}

}  // namespace HalvernTools
