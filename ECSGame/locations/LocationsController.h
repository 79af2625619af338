#pragma once

// The current location: its index in the store (LocationsData), the only writer of it
// (SetLocation, which tells the controllers and view controllers), moving on, restarting, looping
// and a per-location money multiplier. Abstract: the game says how many locations there are and
// when moving on is allowed. Main thread only.

#include "ECSGame/Controller.h"
#include "ECSGame/locations/LocationsData.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame::Locations {

class LocationsController : public Controller {
public:
    // New game: the singleton with index 0, then SetLocation(defaultLocationInd()).
    void InitDefault() override;
    [[nodiscard]] virtual int locationsCount() const = 0;
    // Without loop the index itself; with loop the index modulo locationsCount (the index itself
    // for a count of 0; a negative index stays negative).
    [[nodiscard]] virtual int GetTemplateInd(int locationInd) const;
    [[nodiscard]] virtual bool loop() const { return false; }
    // debugLocation() in develop builds, else 0.
    [[nodiscard]] virtual int defaultLocationInd() const;
    [[nodiscard]] virtual int debugLocation() const { return 0; }
    [[nodiscard]] virtual double GetMultiplier(int /*locationInd*/) const { return 1.0; }
    [[nodiscard]] virtual bool canChangePrivate() const = 0;
    // To the next location when allowed; true when it moved.
    virtual bool ChangeLocation();
    virtual void RestartLocation();
    // Writes the index, then OnLocationSet on every ILocationSet controller (update order) and
    // view controller (view order); then, only when the index changed, OnLocationChanged on every
    // ILocationChanged controller.
    virtual void SetLocation(int newLocationInd);
    virtual void DebugChangeLocation(int newLocationInd);
    // SetLocation(-1): no location is shown.
    virtual void HideLocations();

    [[nodiscard]] int currLocationInd() const;
    // False with loop; else whether the index is at least locationsCount - 1.
    [[nodiscard]] bool isMaxLocation() const;
    [[nodiscard]] int currSourceLocationInd() const { return GetTemplateInd(currLocationInd()); }
    [[nodiscard]] double multiplier() const { return GetMultiplier(currLocationInd()); }
    [[nodiscard]] bool canChange() const { return !isMaxLocation() && canChangePrivate(); }
    // The LocationsData singleton; fails with the single-entity message when missing or doubled.
    [[nodiscard]] static Engine::Entity entity();
};

}  // namespace HalvernTools::ECSGame::Locations
