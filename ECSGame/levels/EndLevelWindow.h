#pragma once

// Base of the windows that end a level: the caption (the location name and the verdict on the next
// line), the buttons container, and the restart path (restart the level, back to the menu).
// Each showing clears the main screen's level caption and vibrates once, medium.

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame {

class WinnableLocationsController;

class EndLevelWindow : public Window {
public:
    Engine::Handle<Engine::GameObject> buttonsParent;
    Engine::Handle<Engine::Label> shownTextLabel;   // optional

    // Whether rewarded ads are offered: never while the ads module is off.
    [[nodiscard]] static bool proposeAds();
    [[nodiscard]] static WinnableLocationsController* levelsController();

    // The current location name.
    [[nodiscard]] virtual std::string shownText() const;
    void OnEnable() override;
    void Awake() override {}
    // Hides the window, restarts the level, back to the menu.
    virtual void OnRestartLevelPressed();
};

}  // namespace HalvernTools::ECSGame
