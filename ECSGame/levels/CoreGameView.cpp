#include "ECSGame/levels/CoreGameView.h"

#include "ECSGame/levels/LevelBasedView.h"
#include "ECSGame/levels/SkinsWindowLink.h"
#include "ECSGame/levels/WinnableLocationsController.h"

namespace HalvernTools::ECSGame {

bool CoreGameView::shown() const {
    const Engine::GameObject* parent = shownParent.Get();
    return parent != nullptr && parent->activeSelf();
}

bool CoreGameView::isPlaying() {
    const auto* levels = Controller::Get<WinnableLocationsController>();
    return levels != nullptr && levels->isPlaying();
}

void CoreGameView::Update() {
    if (shownParent.Get() == nullptr) return;
    const bool target = isPlaying() && !detail::SkinsWindowShown();
    if (target != shown()) SetShown(target);
}

void CoreGameView::SetShown(bool show) {
    if (Engine::GameObject* parent = shownParent.Get()) parent->SetActive(show);
    if (show) OnCoreGameShown();
}

void CoreGameView::OnCoreGameShown() { LevelBasedView::SetLevelText(""); }

}  // namespace HalvernTools::ECSGame
