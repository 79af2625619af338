#pragma once

// The saved location state, and the interfaces through which controllers, view controllers and
// scene components hear about locations (set, changed) and about levels (played, left).

#include <cstdint>

#include "foundation/BalanceSettings.h"

namespace HalvernTools::ECSGame::Locations {

// Component of the locations singleton entity. -1: no location is shown. It may grow past the
// number of authored locations when the controller loops.
struct LocationsData {
    std::int32_t currLocationInd = 0;
};

// On every SetLocation, also when the index did not change.
class ILocationSet {
public:
    virtual ~ILocationSet() = default;
    virtual void OnLocationSet(int newLocationInd) = 0;
};

// Only when SetLocation changed the index.
class ILocationChanged {
public:
    virtual ~ILocationChanged() = default;
    virtual void OnLocationChanged(int newLocationInd) = 0;
};

// A level starts (raised by level flow).
class ILocationPlay {
public:
    virtual ~ILocationPlay() = default;
    virtual void OnLocationPlay() = 0;
};

// A played level is left (raised by level flow).
class ILocationLeave {
public:
    virtual ~ILocationLeave() = default;
    virtual void OnLocationLeave() = 0;
};

// A balance config that belongs to one location and lives inside its content.
using HalvernTools::ILocationBalanceSettings;

}  // namespace HalvernTools::ECSGame::Locations
