#pragma once

// The main menu: its play button starts the current level (on touch-down with playOnButtonDown,
// otherwise on click); the optional customization button opens the skins window. Show() is where
// every path out of a level ends: it puts the level state back in the menu.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame {

class MainMenuWindow : public Window {
public:
    Engine::Handle<Engine::Button> _buttonPlay;
    bool playOnButtonDown = false;
    Engine::Handle<Engine::Button> _buttonCustomization;   // optional

    // The levels controller back to the menu, this window shown (the registered one of this class
    // or derived), and the main screen's caption set to the current location name.
    static void Show();

    void Awake() override;
    // Hides the menu and plays the level.
    virtual void OnPlayPressed();

private:
    Engine::Connection playPressed;
};

// Raised when a pointer goes down on its object: the play button's touch-down start.
class PointerDownTrigger final : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::Event<> onPointerDown;
    void OnPointerDown(Engine::PointerEventData& /*eventData*/) override { onPointerDown.Invoke(); }
};

}  // namespace HalvernTools::ECSGame
