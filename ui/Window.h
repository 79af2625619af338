#pragma once

// Every modal screen of the toolkit and the game is a Window: a component whose window is shown
// exactly while its own scene object is active. The scene's registry (Windows) finds windows by
// name or class and makes missing ones from templates. There is no window stack: showing a window
// normally hides all the others, and closing one reveals nothing by itself. Main thread only.

#include <functional>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"

namespace HalvernTools {

// In which screen orientation the lookups may find a window.
enum class WindowOrientation { Both = 0, Portrait = 1, Landscape = 2 };

class Window : public Engine::Component {
public:
    bool closeOthers = true;   // showing this window hides every other shown window first
    WindowOrientation orientation = WindowOrientation::Both;

    ~Window() override = 0;   // abstract: only subclasses are windows

    // Bound to a window's close button: hides the window.
    virtual void OnClosePressed();
    // True while the window's own object is active, whatever its parents are.
    [[nodiscard]] virtual bool shown() const;
    // Showing with closeOthers hides the others first, also when this one is shown already.
    virtual void SetShown(bool value);

    // The first window of class T (or derived) allowed in the current orientation; nullptr when
    // there is none. Throws ToolkitError when the scene has no window registry.
    template <class T>
    [[nodiscard]] static T* Get();
    // The window of exactly class T (a copy of templateWindow when there is none), shown; nullptr
    // when there is neither a window nor a template.
    template <class T>
    static T* Show(T* templateWindow);
    // Fire-and-forget: looks the window up now, waits getDelay(window) seconds of real time, then
    // shows it. Nothing happens (and getDelay is not called) when no window is found; a window
    // destroyed during the wait is not shown.
    template <class T>
    static void ShowWithDelay(std::function<float(T&)> getDelay);
    template <class T>
    static void ShowWithDelay(float delay) {
        ShowWithDelay<T>([delay](T&) { return delay; });
    }

private:
    static void ShowAfterRealSeconds(Engine::Handle<Window> window, float delay);
};

}  // namespace HalvernTools

// The registry; it also defines the template members above, once both classes are complete.
#include "ui/Windows.h"
