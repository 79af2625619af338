#pragma once

// Makes the locations view show the location afresh on every SetLocation (a restart included).

#include "ECSGame/ViewController.h"
#include "ECSGame/locations/LocationsData.h"

namespace HalvernTools::ECSGame::Locations {

class LocationsViewController final : public ViewController<LocationsViewController>, public ILocationSet {
public:
    void OnLocationSet(int newLocationInd) override;
};

}  // namespace HalvernTools::ECSGame::Locations
