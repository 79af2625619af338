#include "debug/ECSCommonDebugView.h"

#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/locations/LocationsController.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "debug/FrameworkDebugViews.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::DebugTools {

void ECSCommonDebugView::OnEnable() {
    Utils::SetActiveSafe(gameRootParent, gameRootShown);
    if (Engine::Button* reset = resetButton.Get()) reset->interactable = !TutorialChapterShown();
    Utils::SetActiveSafe(moneyParent, moneyShown);
    Utils::SetActiveSafe(levelParent, levelShown);
    Utils::SetActiveSafe(locationsParent, locationsShown);
    Utils::SetActiveSafe(timeParent, timeShown);
    Utils::SetActiveSafe(bonusParent, bonusShown);
    if (Engine::Toggle* toggle = tutorialToggle.Get()) {
        toggle->SetIsOnWithoutNotify(ECSGame::Tutorial::TutorialSettings::instance().enabled());
        // One listener, however often the screen is shown.
        toggle->onValueChanged.RemoveListener(tutorialListener);
        tutorialListener = toggle->onValueChanged.AddListener(
            [](bool value) { ECSGame::Tutorial::TutorialSettings::instance().setEnabled(value); });
    }
}

void ECSCommonDebugView::OnResetPressed() { ResetGameWorld(); }

void ECSCommonDebugView::OnEmailSavePressed() { ECSGame::Serialization::SendSaveToDeveloper("from debug panel"); }

void ECSCommonDebugView::OnX10Pressed() { MultiplyMoney(10.0); }

void ECSCommonDebugView::OnDiv10Pressed() { MultiplyMoney(0.1); }

void ECSCommonDebugView::OnNextLocationPressed() {
    ECSGame::GameRoot<void>* root = ECSGame::GameRoot<void>::instance();
    auto* locations = root == nullptr ? nullptr : root->Get<ECSGame::Locations::LocationsController>();
    if (locations == nullptr) return;
    // The screen steps through the authored locations only: after the last one comes the first
    // again, and with none there is nowhere to go.
    const int count = locations->locationsCount();
    if (count <= 0) return;
    // The range is checked before stepping, so that the largest index does not step past the int range.
    const int current = locations->currLocationInd();
    locations->DebugChangeLocation(current >= 0 && current < count - 1 ? current + 1 : 0);
}

void ECSCommonDebugView::SetSpeed(float speed) {
    ECSGame::DebugSettings& settings = ECSGame::DebugSettings::instance();
    if (settings.timeSpeed() != speed) settings.SetTimeSpeed(speed);
}

}  // namespace HalvernTools::DebugTools
