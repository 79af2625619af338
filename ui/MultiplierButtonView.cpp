#include "ui/MultiplierButtonView.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace HalvernTools {

namespace {

// "x" and the value rounded to the nearest whole number, halves to even (2.5 -> "x2", 3.5 -> "x4").
std::string MultiplierText(double value) {
    const double rounded = std::nearbyint(value);   // the default rounding mode: to nearest, ties to even
    char text[64];
    std::snprintf(text, sizeof(text), "x%.0f", rounded);
    return text;
}

}  // namespace

float MultiplierButtonView::deactivationDuraton() const {
    return Engine::ClipPlayer::ClipLength(deactivationClip.Get());
}

void MultiplierButtonView::UpdateView(bool newShown, double multiplierValue, float elapsed, float duration) {
    const bool hidingStarts = shown && !newShown;
    if (hidingStarts) {
        hidingRemainingTime = deactivationDuraton();
        isHiding = true;
    }
    const bool wasShown = shown;
    shown = newShown;
    gameObject().SetActive(shown || isHiding);
    if (!wasShown && shown) {
        // The clip player has no pose to settle, so advancing by zero time is only the trigger.
        SetTrigger(StartAnimTrigger);
    }
    if (hidingStarts) SetTrigger(FinishAnimTrigger);
    if (!shown) return;
    multiplier->text = MultiplierText(multiplierValue);
    if (Engine::Image* fill = remainingTimeFill.Get()) fill->SetFillAmount(elapsed / duration);
    isHiding = false;
}

void MultiplierButtonView::Update() {
    if (!isHiding) return;
    hidingRemainingTime -= Engine::Time::deltaTime();
    if (hidingRemainingTime <= 0.0f) {
        gameObject().SetActive(false);
        isHiding = false;
    }
}

void MultiplierButtonView::SetTrigger(const char* trigger) { animator->Play(std::string(trigger)); }

}  // namespace HalvernTools
