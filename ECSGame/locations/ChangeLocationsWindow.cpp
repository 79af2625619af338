/*
 * Ties the OK button to a handler that hides the window, then calls ChangeLocation(); its result
 * is ignored, so the window closes even when the move is refused.
 */
#include "ECSGame/locations/ChangeLocationsWindow.h"

#include "ECSGame/locations/LocationsController.h"

namespace HalvernTools::ECSGame::Locations {

void ChangeLocationsWindow::Awake() {
    if (Engine::Button* button = okButton.Get()) {
        okClicked = button->onClick.Connect(this, &ChangeLocationsWindow::OnChangeLocationPressed);
    }
}

void ChangeLocationsWindow::OnChangeLocationPressed() {
    SetShown(false);
    if (auto* controller = Controller::Get<LocationsController>()) controller->ChangeLocation();
}

}  // namespace HalvernTools::ECSGame::Locations
