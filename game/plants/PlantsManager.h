#pragma once

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "foundation/ComponentHasInstance.h"
#include "game/plants/PlantData.h"
#include "game/store/SeedStoreData.h"

namespace Pomvale {

// One plant kind: its type and the template whose object carries the plant (an IPlant).
struct PlantInfo {
    PlantType type = PlantType::Default;
    Engine::Handle<Engine::GameObject> Template;
};

// The scene's list of plant kinds, indexed by plant type value (entry 0 belongs to Default).
class PlantsManager final : public HalvernTools::ComponentHasInstance<PlantsManager> {
public:
    std::vector<PlantInfo> plantInfos;

    // The entry at index t; nullptr when the list has none there.
    [[nodiscard]] PlantInfo* GetPlantInfo(PlantType t);
    // Seed kind n grows plant kind n: the entry at index seed for seeds 1 to 3, else nullptr.
    [[nodiscard]] PlantInfo* GetPlantInfo(InventoryItemType seed);
};

// Editor help on a tree template: when show is set, the editor's scene view draws a green sphere of
// radius 0.2 at every transform below the object (the fruit points). Nothing calls it in a build.
class FruitGizmos final : public Engine::Component {
public:
    bool show = false;

    // Draws only inside the editor.
    void OnDrawGizmos() const;
};

}  // namespace Pomvale
