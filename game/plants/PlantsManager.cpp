/*
 * Finds a plant kind by type or by seed; the seed form checks its range and then uses the type
 * form. A separate helper draws fruit points in the editor.
 */
#include "game/plants/PlantsManager.h"

#include "engine/core/Gizmos.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "foundation/GizmosUtils.h"

namespace Pomvale {

PlantInfo* PlantsManager::GetPlantInfo(PlantType t) {
    const auto index = static_cast<std::size_t>(static_cast<int>(t));
    if (static_cast<int>(t) < 0 || index >= plantInfos.size()) return nullptr;
    // The pointer leads into plantInfos itself, so it must not be kept across a change of the
    // list's size.
    return &plantInfos[index];
}

PlantInfo* PlantsManager::GetPlantInfo(InventoryItemType seed) {
    const int value = static_cast<int>(seed);
    if (value < 1 || value > 3) return nullptr;
    return GetPlantInfo(static_cast<PlantType>(value));
}

void FruitGizmos::OnDrawGizmos() const {
    if (!show || !Engine::Application::isEditor()) return;
    for (Engine::Transform* point : gameObject().GetComponentsInChildren<Engine::Transform>(true)) {
        // The search also returns the object's own transform, which is skipped.
        if (point == &transform()) continue;
        HalvernTools::GizmosUtils::DrawSphere(point->position(), 0.2f, Engine::Color::green);
    }
}

}  // namespace Pomvale
