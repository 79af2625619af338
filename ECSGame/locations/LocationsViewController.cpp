/*
 * Only clears what the view remembers; the content is replaced at the view's next update, not
 * during SetLocation.
 */
#include "ECSGame/locations/LocationsViewController.h"

#include "ECSGame/locations/LocationsView.h"

namespace HalvernTools::ECSGame::Locations {

void LocationsViewController::OnLocationSet(int /*newLocationInd*/) {
    if (LocationsView* view = LocationsView::instance()) view->Reset();
}

}  // namespace HalvernTools::ECSGame::Locations
