#pragma once

#include "engine/animation/Animator.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "kit/depots/IDepot.h"

namespace Pomvale {

// A bed's dryness display: every frame its value is 1 - the water depot's fill (1 dry, 0 full) and,
// when it changed, goes to the animator's float "Value".
class DrynessIndicator final : public Engine::Component {
public:
    Engine::Handle<Engine::Animator> animator;
    float Value = 0.0f;   // the last value passed to the animator

    // Shows or hides the indicator's object.
    void SetActive(bool active);
    // The depot shown; it must be a scene component (a kit depot).
    void SetDepot(HcUtils::IDepot& shown);
    void Update() override;

private:
    Engine::Handle<Engine::Component> depot;
};

}  // namespace Pomvale
