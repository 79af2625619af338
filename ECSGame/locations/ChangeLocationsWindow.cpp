#include "ECSGame/locations/ChangeLocationsWindow.h"

#include "ECSGame/locations/LocationsController.h"

namespace HalvernTools::ECSGame::Locations {

void ChangeLocationsWindow::Awake() {
    if (Engine::Button* button = okButton.Get()) {
        const Engine::Handle<ChangeLocationsWindow> self(this);
        button->onClick.AddListener([self] {
            if (ChangeLocationsWindow* window = self.Get()) window->OnChangeLocationPressed();
        });
    }
}

void ChangeLocationsWindow::OnChangeLocationPressed() {
    SetShown(false);
    if (auto* controller = Controller::Get<LocationsController>()) controller->ChangeLocation();
}

}  // namespace HalvernTools::ECSGame::Locations
