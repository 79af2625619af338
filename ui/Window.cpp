#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "foundation/AwaitExtensions.h"

namespace HalvernTools {

namespace {

// Holds the window through a handle across the wait: it may be destroyed meanwhile.
Engine::Task<void> ShowAfter(Engine::Handle<Window> window, float delay) {
    co_await Engine::WaitForSecondsRealtime(delay);
    if (Window* alive = window.Get()) alive->SetShown(true);
}

}  // namespace

Window::~Window() = default;

void Window::OnClosePressed() { SetShown(false); }

bool Window::shown() const { return gameObject().activeSelf(); }

void Window::SetShown(bool value) {
    const Engine::Handle<Window> self(this);
    if (value && closeOthers) Windows::CloseAllBut(this);
    // Hiding the others ran their disable steps, which may have destroyed this window.
    if (self) gameObject().SetActive(value);
}

void Window::ShowAfterRealSeconds(Engine::Handle<Window> window, float delay) {
    AwaitExtensions::WrapErrors(ShowAfter(window, delay));
}

}  // namespace HalvernTools
