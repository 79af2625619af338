#pragma once

// The root component of one location's content (a template in one view mode, a child of the view
// in the other). It also finds the location's own balance configs: components under it, inactive
// ones included, that carry the location-config mark, one per exact class.

#include <string>
#include <typeindex>
#include <unordered_map>

#include "ECSGame/locations/LocationsData.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"

namespace HalvernTools::ECSGame::Locations {

class LocationView : public Engine::Component {
public:
    // The name of the location's object.
    [[nodiscard]] virtual std::string locationName() const { return gameObject().name(); }
    virtual void OnLocationShown() {}
    void Awake() override {}

    // The location's config of exactly class T; nullptr when it holds none.
    template <class T>
    [[nodiscard]] T* GetBalance() {
        return dynamic_cast<T*>(FindBalance(typeid(T)));
    }

private:
    [[nodiscard]] Engine::Component* FindBalance(std::type_index type);

    // Built on first use.
    bool balanceCollected = false;
    std::unordered_map<std::type_index, Engine::Handle<Engine::Component>> locationBalance;
};

}  // namespace HalvernTools::ECSGame::Locations
