/*
 * Describes the scene-side location classes to the reflection registry: the full name of each, its
 * base and the fields a scene can fill. The bases built on here are either engine types or the
 * toolkit window, which has to be registered beforehand.
 */
#include "ECSGame/locations/LocationsTypes.h"

#include "ECSGame/locations/ChangeLocationIco.h"
#include "ECSGame/locations/ChangeLocationsWindow.h"
#include "ECSGame/locations/LocationView.h"
#include "ECSGame/locations/LocationsView.h"
#include "ECSGame/locations/LocationsViewController.h"
#include "engine/reflect/Registration.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame::Locations {

void RegisterLocationsSceneTypes(Engine::TypeRegistry& registry) {
    // ChangeLocationsWindow below names Window as its base, so without that type the whole group
    // is left out, not just the window.
    if (registry.Find<Window>() == nullptr) return;
    RegisterViewController<LocationsViewController>(registry, "HalvernTools.ECSGame.Locations.LocationsViewController")
        .Implements<ILocationSet>();
    // The enum is registered ahead of LocationsView, whose mode field has this type.
    registry.Enum<LocationsView::Mode>("Mode", "HalvernTools.ECSGame.Locations.LocationsView+Mode",
                                       {{"instantiateProjectTemplates",
                                         LocationsView::Mode::instantiateProjectTemplates},
                                        {"showHideSceneTemplates", LocationsView::Mode::showHideSceneTemplates}});
    // This entry covers the abstract base with its mode; a concrete view adds its list of
    // locations through RegisterLocationsView.
    registry.Class<LocationsView, Engine::Component>("HalvernTools.ECSGame.Locations.LocationsView")
        .Field(HT_MEMBER(LocationsView, mode));
    registry.Class<LocationView, Engine::Component>("HalvernTools.ECSGame.Locations.LocationView");
    registry.Class<ChangeLocationIco, Engine::Component>("HalvernTools.ECSGame.Locations.ChangeLocationIco")
        .Field(HT_MEMBER(ChangeLocationIco, canChangeParent))
        .Field(HT_MEMBER(ChangeLocationIco, canChangeInLayout))
        .Field(HT_MEMBER(ChangeLocationIco, currMultiplier))
        .Field(HT_MEMBER(ChangeLocationIco, nextMultiplier))
        .Field(HT_MEMBER(ChangeLocationIco, changeLocationButton));
    registry.Class<ChangeLocationsWindow, Window>("HalvernTools.ECSGame.Locations.ChangeLocationsWindow")
        .Field(HT_MEMBER(ChangeLocationsWindow, okButton));
}

}  // namespace HalvernTools::ECSGame::Locations
