#include "ECSGame/locations/LocationsView.h"

#include "ECSGame/GameRoot.h"

namespace HalvernTools::ECSGame::Locations {

void LocationsView::Start() {
    UpdateView();
    if (GameRoot<>* root = GameRoot<>::instance()) {
        const Engine::Handle<LocationsView> self(this);
        subscribedRoot = root;
        worldInitedSubscription = root->onWorldInited.Add([self] {
            if (LocationsView* view = self.Get()) view->Reset();
        });
    }
}

void LocationsView::OnDestroy() {
    if (auto* root = dynamic_cast<GameRoot<>*>(subscribedRoot.Get())) root->onWorldInited.Remove(worldInitedSubscription);
    subscribedRoot = nullptr;
    worldInitedSubscription = 0;
}

void LocationsView::UpdateView() {
    const LocationsController* locationsController = controller();
    if (locationsController == nullptr) return;
    const bool canChange = locationsController->canChange();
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
    prevLocationInd = -2;
    prevCanChange = false;
}

LocationsController* LocationsView::controller() { return Controller::Get<LocationsController>(); }

}  // namespace HalvernTools::ECSGame::Locations
