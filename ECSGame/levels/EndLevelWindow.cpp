/*
 * Does the work shared by the windows that end a level. OnEnable reads the caption afresh at each
 * showing, so a reused window does not keep an old location name. The restart path goes through
 * the levels controller and then hands over to the main menu.
 */
#include "ECSGame/levels/EndLevelWindow.h"

#include "ECSGame/levels/LevelBasedView.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/locations/LocationsView.h"
#include "foundation/UtilsScene.h"
#include "services/modules/Ads.h"
#include "services/share/Haptic.h"

namespace HalvernTools::ECSGame {

bool EndLevelWindow::proposeAds() { return Ads::AdsManager::AdsEnabled(); }

WinnableLocationsController* EndLevelWindow::levelsController() {
    return Controller::Get<WinnableLocationsController>();
}

std::string EndLevelWindow::shownText() const {
    const Locations::LocationsView* view = Locations::LocationsView::instance();
    return view == nullptr ? std::string() : view->LocationName();
}

// An override must call this one, or the caption, the clearing and the vibration are lost.
void EndLevelWindow::OnEnable() {
    LevelBasedView::SetLevelText("");
    Utils::SetTextSafe(shownTextLabel, shownText());
    Haptic::Vibrate(HapticType::Medium);
}

void EndLevelWindow::OnRestartLevelPressed() {
    SetShown(false);
    // Without a levels controller the restart is skipped, but the menu still opens.
    if (WinnableLocationsController* levels = levelsController()) levels->RestartLocation();
    MainMenuWindow::Show();
}

}  // namespace HalvernTools::ECSGame
