/*
 * Finds a location's balance configs by exact dynamic type, scanning the children once and
 * answering later calls from the map, so configs added after the first call are not found.
 */
#include "ECSGame/locations/LocationView.h"

#include <typeinfo>

#include "engine/core/GameObject.h"

namespace HalvernTools::ECSGame::Locations {

Engine::Component* LocationView::FindBalance(std::type_index type) {
    if (!balanceCollected) {
        balanceCollected = true;
        for (ILocationBalanceSettings* config : gameObject().GetComponentsInChildren<ILocationBalanceSettings>(true)) {
            auto* component = dynamic_cast<Engine::Component*>(config);
            // emplace keeps the first config of a class; later duplicates are ignored.
            if (component != nullptr) locationBalance.emplace(std::type_index(typeid(*component)), component);
        }
    }
    const auto found = locationBalance.find(type);
    return found == locationBalance.end() ? nullptr : found->second.Get();
}

}  // namespace HalvernTools::ECSGame::Locations
