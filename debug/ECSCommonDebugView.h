#pragma once

// The framework's debug controls on one combined screen (a plain scene component, not a panel
// page): world reset and save mail, money, locations, time speed and the tutorial switch. Its
// sections are fixed: game root, money, locations and time shown; level and bonus hidden. The
// button operations are bound to buttons on its scene object.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class ECSCommonDebugView final : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> gameRootParent;
    Engine::Handle<Engine::GameObject> moneyParent;
    Engine::Handle<Engine::GameObject> levelParent;
    Engine::Handle<Engine::GameObject> locationsParent;
    Engine::Handle<Engine::GameObject> timeParent;
    Engine::Handle<Engine::GameObject> bonusParent;
    Engine::Handle<Engine::GameObject> tutorialParent;       // not used
    Engine::Handle<Engine::Button> bonusButtonTemplate;      // not used
    Engine::Handle<Engine::Button> resetButton;
    Engine::Handle<Engine::Toggle> tutorialToggle;

    static constexpr bool gameRootShown = true;
    static constexpr bool moneyShown = true;
    static constexpr bool levelShown = false;
    static constexpr bool locationsShown = true;
    static constexpr bool timeShown = true;
    static constexpr bool bonusShown = false;

    void OnEnable() override;

    void OnResetPressed();
    void OnEmailSavePressed();
    void OnX10Pressed();
    void OnDiv10Pressed();
    // The next authored location; after the last one the first (an index that looped past the
    // authored locations also goes back to the first).
    void OnNextLocationPressed();
    void OnXDot25TimePressed() { SetSpeed(0.25f); }
    void OnXDot50TimePressed() { SetSpeed(0.5f); }
    void OnX1TimePressed() { SetSpeed(1.0f); }
    void OnX2TimePressed() { SetSpeed(2.0f); }
    void OnX4TimePressed() { SetSpeed(4.0f); }

private:
    // A new speed is stored and re-applied to the engine time scale; the same speed changes nothing.
    static void SetSpeed(float speed);

    int tutorialListener = 0;
};

}  // namespace HalvernTools::DebugTools
