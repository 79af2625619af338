/*
 * Turns star clicks into a rating and records how the window was left. A click travels from the
 * star's event to SetStarActive, which keeps the choice in lastIndex for Rate to read. Rate ends
 * in Close, so a rating is also counted and stamped as a close.
 */
#include "game/analytics/PomvaleRateUsWindow.h"

#include "ECSGame/Controller.h"
#include "game/analytics/PomvaleRateApp.h"
#include "services/share/RateApp.h"

namespace Pomvale {

namespace {

PomvaleRateApp* RateRecord() { return HalvernTools::ECSGame::Controller::Get<PomvaleRateApp>(); }

}  // namespace

void RateStar::SetActive(bool active) {
    if (Engine::GameObject* lit = ActiveStar.Get()) lit->SetActive(active);
}

void RateStar::OnPointerClick(Engine::PointerEventData& /*eventData*/) { eSelected.Invoke(index); }

void PomvaleRateUsWindow::Start() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        RateStar* star = stars[i].Get();
        if (star == nullptr) continue;
        star->SetActive(false);
        starSelections.push_back(star->eSelected.Connect(this, &PomvaleRateUsWindow::SetStarActive));
        // SetStarActive compares this index with positions in stars, so the two must agree.
        star->index = static_cast<int>(i);
    }
    if (Engine::Button* button = rateButton.Get()) {
        rateClicked = button->onClick.Connect(this, &PomvaleRateUsWindow::Rate);
    }
    if (Engine::Button* button = closeButton.Get()) {
        closeClicked = button->onClick.Connect(this, &PomvaleRateUsWindow::Close);
    }
}

void PomvaleRateUsWindow::OnEnable() {
    Window::OnEnable();
    if (Engine::GameObject* hint = hintText.Get()) hint->SetActive(false);
    for (const Engine::Handle<RateStar>& star : stars) {
        if (star) star->SetActive(false);
    }
    // No star is lit, so no earlier choice counts: rating now asks for one.
    lastIndex = 0;
}

// Clicking the third star passes i = 2: stars 0, 1 and 2 light up, the rest go dark, and lastIndex
// becomes 3.
void PomvaleRateUsWindow::SetStarActive(int i) {
    for (std::size_t k = 0; k < stars.size(); ++k) {
        if (stars[k]) stars[k]->SetActive(static_cast<int>(k) <= i);
    }
    lastIndex = i + 1;
}

void PomvaleRateUsWindow::Rate() {
    if (lastIndex <= 0) {
        if (Engine::GameObject* hint = hintText.Get()) hint->SetActive(true);
        return;
    }
    if (lastIndex == 5) HalvernTools::RateApp::Open();
    // Before Close, which adds one more: a rating leaves showTimes at 4, whatever it was before.
    if (PomvaleRateApp* record = RateRecord()) record->NeverShowAgain();
    Close();
}

void PomvaleRateUsWindow::Close() {
    if (PomvaleRateApp* record = RateRecord()) record->IncrementShown();
    OnClosePressed();
}

}  // namespace Pomvale
