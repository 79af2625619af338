/*
 * Keeps the current location index on a single entity and sends moves, restarts and hiding through
 * SetLocation. That method writes first and notifies afterwards, so a receiver that asks the
 * controller already sees the new index. The entity must exist before the index is read or
 * written, since each access looks it up again.
 */
#include "ECSGame/locations/LocationsController.h"

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "foundation/BuildMode.h"

namespace HalvernTools::ECSGame::Locations {

void LocationsController::InitDefault() {
    // SetLocation looks this entity up, so it has to be created first. Starting from index 0 means
    // a default of 0 counts as unchanged and raises OnLocationSet alone.
    ECSUtils::CreateEntity(LocationsData{0});
    SetLocation(defaultLocationInd());
}

int LocationsController::GetTemplateInd(int locationInd) const {
    if (!loop()) return locationInd;
    const int count = locationsCount();
    // With 3 locations, index 4 gives 4 % 3 = 1; the check for 0 avoids a division by zero.
    return count == 0 ? locationInd : locationInd % count;
}

int LocationsController::defaultLocationInd() const { return BuildMode::develop() ? debugLocation() : 0; }

bool LocationsController::ChangeLocation() {
    if (isMaxLocation() || !canChangePrivate()) return false;
    SetLocation(currLocationInd() + 1);
    return true;
}

void LocationsController::RestartLocation() { SetLocation(currLocationInd()); }

void LocationsController::SetLocation(int newLocationInd) {
    const Engine::Entity singleton = entity();
    const int oldLocationInd = ECSUtils::GetComponentData<LocationsData>(singleton).currLocationInd;
    ECSUtils::ModifyComponent<LocationsData>(singleton, [newLocationInd](LocationsData& data) {
        data.currLocationInd = newLocationInd;
    });
    GameRoot<>* running = root();
    if (running == nullptr) return;
    for (Controller* controller : running->controllers()) {
        if (auto* receiver = dynamic_cast<ILocationSet*>(controller)) receiver->OnLocationSet(newLocationInd);
    }
    for (ViewControllerBase* view : running->views()) {
        if (auto* receiver = dynamic_cast<ILocationSet*>(view)) receiver->OnLocationSet(newLocationInd);
    }
    // A restart ends here: its receivers have been told the location was set, but not that it
    // changed.
    if (oldLocationInd == newLocationInd) return;
    for (Controller* controller : running->controllers()) {
        if (auto* receiver = dynamic_cast<ILocationChanged*>(controller)) receiver->OnLocationChanged(newLocationInd);
    }
}

void LocationsController::DebugChangeLocation(int newLocationInd) { SetLocation(newLocationInd); }

void LocationsController::HideLocations() { SetLocation(-1); }

int LocationsController::currLocationInd() const {
    return ECSUtils::GetComponentData<LocationsData>(entity()).currLocationInd;
}

bool LocationsController::isMaxLocation() const {
    if (loop()) return false;
    // With no locations the limit is -1, so index 0 and the hidden index -1 both count as the
    // last.
    return currLocationInd() >= locationsCount() - 1;
}

Engine::Entity LocationsController::entity() { return ECSUtils::GetSingleEntity<LocationsData>(false); }

}  // namespace HalvernTools::ECSGame::Locations
