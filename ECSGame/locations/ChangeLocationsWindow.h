#pragma once

// The window that offers moving on to the next location: its OK button hides it and moves on;
// closing it otherwise changes nothing.

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame::Locations {

class ChangeLocationsWindow : public Window {
public:
    Engine::Handle<Engine::Button> okButton;

    void Awake() override;
    virtual void Init() {}
    virtual void OnChangeLocationPressed();

    // Shows the registered window of class T (or derived), then calls its Init().
    template <class T>
    static T* Show() {
        T* window = Window::Show<T>(nullptr);
        if (window != nullptr) window->Init();
        return window;
    }

private:
    Engine::Connection okClicked;
};

}  // namespace HalvernTools::ECSGame::Locations
