/*
 * Brings the player back to the menu and starts the level from there. Show puts the level state to
 * inMenu, and the play button later hides the window and calls Play, which acts only from that
 * state.
 */
#include "ECSGame/levels/MainMenuWindow.h"

#include "ECSGame/levels/LevelBasedView.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/locations/LocationsView.h"
#include "ECSGame/skins/SkinsWindow.h"
#include "engine/core/GameObject.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void MainMenuWindow::Show() {
    // Leaving a playing, won or lost level here also sends OnLocationLeave, before the window and
    // its caption appear.
    if (auto* levels = Controller::Get<WinnableLocationsController>()) levels->GoToMenu();
    Window::Show<MainMenuWindow>(nullptr);
    const Locations::LocationsView* view = Locations::LocationsView::instance();
    LevelBasedView::SetLevelText(view == nullptr ? std::string() : view->LocationName());
}

void MainMenuWindow::Awake() {
    if (Engine::Button* button = _buttonPlay.Get()) {
        // The touch-down event comes from a PointerDownTrigger on the button's own object, added
        // there if it has none.
        Engine::Event<>& pressed =
            playOnButtonDown ? Utils::GetOrAddComponent<PointerDownTrigger>(button->gameObject()).onPointerDown
                             : button->onClick;
        playPressed = pressed.Connect(this, &MainMenuWindow::OnPlayPressed);
    }
    if (Engine::Button* customization = _buttonCustomization.Get()) {
        customization->onClick.AddListener([] { SkinsWindow::Show(); });
    }
}

void MainMenuWindow::OnPlayPressed() {
    SetShown(false);
    if (auto* levels = Controller::Get<WinnableLocationsController>()) levels->Play();
}

}  // namespace HalvernTools::ECSGame
