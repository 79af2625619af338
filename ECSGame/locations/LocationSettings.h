#pragma once

// A balance config that belongs to one location: it lives inside the location's content and its
// instance() is the config of class T found in the current location, not the one registered last.

#include "ECSGame/locations/LocationsView.h"
#include "foundation/BalanceSettings.h"

namespace HalvernTools::ECSGame::Locations {

template <class T>
class LocationSettings : public BalanceSettings<T>, public ILocationBalanceSettings {
public:
    // The current location's config of class T; nullptr without a view or such a config.
    [[nodiscard]] static T* instance() {
        const LocationsView* view = LocationsView::instance();
        return view == nullptr ? nullptr : view->template GetBalance<T>();
    }
};

}  // namespace HalvernTools::ECSGame::Locations
