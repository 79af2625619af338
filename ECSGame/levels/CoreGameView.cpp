/*
 * Keeps the in-game interface's visibility in step with the game by polling. Update works out
 * whether the interface should show and calls SetShown only on a difference. The parent's own
 * active flag is the only record of the state, so a change made elsewhere is corrected at the next
 * Update.
 */
#include "ECSGame/levels/CoreGameView.h"

#include "ECSGame/levels/LevelBasedView.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/skins/SkinsWindow.h"
#include "ui/Windows.h"

namespace HalvernTools::ECSGame {
namespace {

// Whether the registered window of exactly the skins window's class exists and is shown.
bool SkinsWindowShown() {
    if (Windows::instance() == nullptr) return false;
    const SkinsWindow* window = Window::Get<SkinsWindow>();
    return window != nullptr && window->shown();
}

}  // namespace

bool CoreGameView::shown() const {
    const Engine::GameObject* parent = shownParent.Get();
    return parent != nullptr && parent->activeSelf();
}

bool CoreGameView::isPlaying() {
    const auto* levels = Controller::Get<WinnableLocationsController>();
    return levels != nullptr && levels->isPlaying();
}

void CoreGameView::Update() {
    // Without a parent shown() stays false, so during play SetShown would run, and clear the
    // caption, on every update.
    if (shownParent.Get() == nullptr) return;
    const bool target = isPlaying() && !SkinsWindowShown();
    if (target != shown()) SetShown(target);
}

void CoreGameView::SetShown(bool show) {
    if (Engine::GameObject* parent = shownParent.Get()) parent->SetActive(show);
    if (show) OnCoreGameShown();
}

void CoreGameView::OnCoreGameShown() { LevelBasedView::SetLevelText(""); }

}  // namespace HalvernTools::ECSGame
