#pragma once

// The toolkit's button: pressing the button on its object vibrates when haptic is set. A sound
// must stay unset: this build has no audio, so a press of a button with a sound fails with
// "audio is not enabled" (after the vibration).

#include "engine/assets/AudioClip.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace HalvernTools {

class HVNButton : public Engine::Component {
public:
    bool haptic = false;
    Engine::Handle<Engine::AudioClip> sound;
    bool initedInEditMode = false;
    Engine::Handle<Engine::Button> button;

    void Awake() override;
    virtual void InitInEditMode() {}
    virtual void OnPressed();

private:
    Engine::Connection pressed;
};

}  // namespace HalvernTools
