#pragma once

#include "engine/animation/Fwd.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

// A multiplier badge with a remaining-time fill: hidden -> shown (the "activate" animation) ->
// hiding (the "deactivate" animation, for the deactivation clip's length) -> hidden. The
// animator is the engine's clip player: a trigger plays the clip of that name.
class MultiplierButtonView : public Engine::Component {
public:
    static constexpr const char* StartAnimTrigger = "activate";
    static constexpr const char* FinishAnimTrigger = "deactivate";

    Engine::Handle<Engine::ClipPlayer> animator;
    Engine::Handle<Engine::AnimationClip> deactivationClip;
    Engine::Handle<Engine::Label> multiplier;
    Engine::Handle<Engine::Image> remainingTimeFill;   // may be unset
    bool shown = false;
    float hidingRemainingTime = 0.0f;   // seconds
    bool isHiding = false;

    // The length of deactivationClip in seconds; 0 without one.
    [[nodiscard]] float deactivationDuraton() const;

    // The label shows "x" and the multiplier rounded to a whole number (halves to even); the fill
    // shows elapsed / duration.
    virtual void UpdateView(bool newShown, double multiplierValue, float elapsed, float duration);
    void Update() override;

private:
    void SetTrigger(const char* trigger);
};

}  // namespace HalvernTools
