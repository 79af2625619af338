/*
 * Redraws the change-location button from the locations controller on every update, so it keeps no
 * state of its own beyond the click subscription made in Start; a press goes to the handler a
 * derived class supplies.
 */
#include "ECSGame/locations/ChangeLocationIco.h"

#include "ECSGame/locations/LocationsView.h"
#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Locations {

void ChangeLocationIco::Start() {
    if (Engine::Button* button = changeLocationButton.Get()) {
        changeClicked = button->onClick.Connect(this, &ChangeLocationIco::OnChangeLocationPressed);
    }
}

void ChangeLocationIco::UpdateView() {
    const LocationsController* controller = LocationsView::controller();
    if (controller == nullptr) return;
    const bool shown = controller->canChange();
    Utils::SetActiveSafe(canChangeParent, shown);
    if (DisablableLayoutElement* layout = canChangeInLayout.Get()) layout->SetShown(shown);
    Utils::SetTextSafe(currMultiplier, "x" + Utils::ToStringWithSuffixes(controller->multiplier()));
    // With three locations and no loop, index 1 shows the multiplier of index 2, while index 2 is
    // the last one and empties the label, so GetMultiplier is not asked about a location past the
    // end.
    Utils::SetTextSafe(nextMultiplier, controller->isMaxLocation()
                                           ? std::string()
                                           : "x" + Utils::ToStringWithSuffixes(
                                                       controller->GetMultiplier(controller->currLocationInd() + 1)));
    if (Engine::Button* button = changeLocationButton.Get()) button->interactable = shown;
}

}  // namespace HalvernTools::ECSGame::Locations
