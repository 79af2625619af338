#pragma once

// Opening this app's page in the store app so the player can rate it, and the button that does it.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

class RateApp final {
public:
    // Opens "market://details?id=<application identifier>" with the platform's URL opener, on
    // every platform.
    static void Open();
};

class RateAppButton : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;   // may be unset
    Engine::Event<> onPressed;

    // When button is set, its click calls OnRatePressed.
    void Awake() override;
    // RateApp::Open, then onPressed.
    virtual void OnRatePressed();

private:
    Engine::Connection clicked;
};

}  // namespace HalvernTools
