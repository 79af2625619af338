#pragma once

// The tags of the garden's colliders that the game reacts to, each named here once: the game's
// code compares with these, and the tests tag the pieces of their small scenes with them. The
// scene data and the templates spell them the same way (a test reads them there).

#include <array>

namespace Pomvale {

struct GardenTags final {
    // The gardener's trigger: the seed stall opens for it.
    static constexpr const char* player = "Player";
    // What the gardener's trigger and controller meet: the well's opening (climbs in or out), a
    // planted bed's dig target (digs it), the well's water (fills the can).
    static constexpr const char* well = "Well";
    static constexpr const char* digTarget = "DigTarget";
    static constexpr const char* wellDepot = "WellDepot";
    // The depots his scan trades with: a tree's fruit (into the basket), a bed's water (from the
    // can) and the scales (from the basket).
    static constexpr const char* treeDepot = "TreeDepot";
    static constexpr const char* plantSlot = "PlantSlot";
    static constexpr const char* scales = "Scales";
    static constexpr std::array<const char*, 3> traded = {treeDepot, plantSlot, scales};
};

}  // namespace Pomvale
