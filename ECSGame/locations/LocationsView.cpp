/*
 * Compares the controller's state with what was shown last and acts on the differences at each
 * update. Reset() draws nothing itself; it only makes the next update treat the location as new.
 */
#include "ECSGame/locations/LocationsView.h"

#include "ECSGame/GameRoot.h"

namespace HalvernTools::ECSGame::Locations {

void LocationsView::Start() {
    UpdateView();
    if (GameRoot<>* root = GameRoot<>::instance()) {
        worldInitedSubscription = root->onWorldInited.Connect(this, &LocationsView::Reset);
    }
}

void LocationsView::OnDestroy() { worldInitedSubscription.Reset(); }

void LocationsView::UpdateView() {
    const LocationsController* locationsController = controller();
    if (locationsController == nullptr) return;
    const bool canChange = locationsController->canChange();
    // The first update after a reset has index -2, so a move that is already possible is recorded
    // without being announced.
    if (prevLocationInd >= 0 && !prevCanChange && canChange) OnChangeLocationBecomeAvailable();
    prevCanChange = canChange;
    const int current = locationsController->currLocationInd();
    if (prevLocationInd != current) {
        ShowLocation(current);
        OnLocationShown();
        if (prevLocationInd != -2) OnLocationChanged(current);
        prevLocationInd = current;
    }
}

void LocationsView::Reset() {
    // Not -1, which is the index of hidden locations and would match it, skipping the refresh.
    prevLocationInd = -2;
    prevCanChange = false;
}

LocationsController* LocationsView::controller() { return Controller::Get<LocationsController>(); }

}  // namespace HalvernTools::ECSGame::Locations
