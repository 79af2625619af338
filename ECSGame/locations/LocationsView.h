#pragma once

// The scene side of locations: shows the current location's content and tells the game when
// moving on becomes possible. LocationsView is the abstract base the rest of the framework talks
// to (LocationsView::instance() is the live view); LocationsViewOf<TLocationView,
// TChangeLocationWindow> holds the list of locations, either templates of which the current one is
// instantiated under the view (one at a time), or children of the view of which the current one
// is active. It runs only while a game root with a locations controller exists. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ECSGame/locations/ChangeLocationsWindow.h"
#include "ECSGame/locations/LocationView.h"
#include "ECSGame/locations/LocationsController.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "foundation/ComponentHasInstance.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame::Locations {

class LocationsView : public ComponentHasInstance<LocationsView> {
public:
    enum class Mode : std::int32_t { instantiateProjectTemplates = 0, showHideSceneTemplates = 1 };

    // The index shown by the last update; -2: nothing shown since the last reset.
    int prevLocationInd = -2;
    bool prevCanChange = false;
    Mode mode = Mode::instantiateProjectTemplates;

    // Runs one update at once and re-shows the location after every world initialisation.
    void Start() override;
    void Update() override { UpdateView(); }
    void OnDestroy() override;

    // One update: reports that moving on became possible, and shows the current location when it
    // differs from the one shown.
    virtual void UpdateView();
    // Forgets what is shown, so that the next update shows the current location afresh.
    virtual void Reset();
    virtual LocationView* ShowLocation(int locationInd) = 0;
    virtual void OnLocationShown() = 0;
    virtual void OnLocationChanged(int /*newLocationInd*/) {}
    virtual void OnChangeLocationBecomeAvailable() {}
    [[nodiscard]] virtual int locationsCount() const = 0;
    // The current location's view: the template itself in template mode; nullptr when none.
    [[nodiscard]] virtual LocationView* _currLocationView() const = 0;
    // The current location's caption; empty when there is none.
    [[nodiscard]] virtual std::string LocationName() const = 0;

    // The root's locations controller; nullptr without a root or controller.
    [[nodiscard]] static LocationsController* controller();
    // The current location's config of exactly class T; nullptr when there is none.
    template <class T>
    [[nodiscard]] T* GetBalance() const {
        LocationView* view = _currLocationView();
        return view == nullptr ? nullptr : view->GetBalance<T>();
    }

private:
    Engine::Connection worldInitedSubscription;
};

template <class TLocationView, class TChangeLocationWindow>
class LocationsViewOf : public LocationsView {
public:
    // Templates in template mode, children of the view in show-hide mode.
    std::vector<Engine::Handle<TLocationView>> locations;
    // The live content shown now, or none.
    Engine::Handle<TLocationView> shownLocationView;

    // The view of this class created last; nullptr once it is destroyed.
    [[nodiscard]] static LocationsViewOf* instance() noexcept { return typed.Get(); }

    void Awake() override {
        LocationsView::Awake();
        typed = this;
        if (mode == Mode::instantiateProjectTemplates) {
            Utils::DestroyChildrenImmediate(transform());
        } else {
            for (Engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
        }
    }

    LocationView* ShowLocation(int locationInd) override {
        if (locations.empty()) return nullptr;
        shownLocationView = nullptr;
        if (mode == Mode::showHideSceneTemplates) {
            // Past the authored locations of a looping controller, the child of the template index
            // is shown, the same one _currLocationView names.
            const LocationsController* locationsController = controller();
            const int shownInd =
                locationsController == nullptr ? locationInd : locationsController->GetTemplateInd(locationInd);
            for (std::size_t p = 0; p < locations.size(); ++p) {
                TLocationView* location = locations[p].Get();
                if (location == nullptr) continue;
                Utils::SetDefaultLocalPosition(location->transform());
                const bool isShown = static_cast<int>(p) == shownInd;
                location->gameObject().SetActive(isShown);
                if (isShown) shownLocationView = location;
            }
        } else {
            Utils::DestroyChildrenImmediate(transform());
            if (TLocationView* locationTemplate = GetTemplate(locationInd)) {
                shownLocationView = &Engine::Instantiate(*locationTemplate, &transform());
            }
        }
        return shownLocationView.Get();
    }

    void OnLocationShown() override {
        if (TLocationView* shown = shownLocationView.Get()) shown->OnLocationShown();
    }
    void OnChangeLocationBecomeAvailable() override { ShowChangeLocationWindow(); }
    [[nodiscard]] int locationsCount() const override { return static_cast<int>(locations.size()); }

    [[nodiscard]] LocationView* _currLocationView() const override {
        const LocationsController* locationsController = controller();
        if (locationsController == nullptr) return nullptr;
        if (mode == Mode::showHideSceneTemplates) return At(locationsController->currSourceLocationInd());
        return GetTemplate(locationsController->currLocationInd());
    }
    [[nodiscard]] TLocationView* currLocationView() const { return dynamic_cast<TLocationView*>(_currLocationView()); }
    [[nodiscard]] std::string LocationName() const override {
        const LocationView* view = _currLocationView();
        return view == nullptr ? std::string() : view->locationName();
    }

    // The template of a location: none in show-hide mode; else the entry at the controller's
    // template index when that index is valid.
    [[nodiscard]] virtual TLocationView* GetTemplate(int locationInd) const {
        if (mode == Mode::showHideSceneTemplates) return nullptr;
        const LocationsController* locationsController = controller();
        return At(locationsController == nullptr ? locationInd : locationsController->GetTemplateInd(locationInd));
    }
    virtual void ShowChangeLocationWindow() { ChangeLocationsWindow::Show<TChangeLocationWindow>(); }

private:
    [[nodiscard]] TLocationView* At(int index) const {
        if (index < 0 || index >= static_cast<int>(locations.size())) return nullptr;
        return locations[static_cast<std::size_t>(index)].Get();
    }

    static inline Engine::Handle<LocationsViewOf> typed;
};

// Registers a concrete view class T derived from LocationsViewOf<...>, with its list of locations.
template <class T>
Engine::TypeRegistry::ClassBuilder<T> RegisterLocationsView(Engine::TypeRegistry& registry, std::string shortName,
                                                            std::string fullName) {
    auto builder = registry.Class<T, LocationsView>(std::move(shortName), std::move(fullName));
    builder.template Field<decltype(T::locations)>("locations", &T::locations);
    return builder;
}
// The same, given the full name alone (its last part is the short name).
template <class T>
Engine::TypeRegistry::ClassBuilder<T> RegisterLocationsView(Engine::TypeRegistry& registry, std::string fullName) {
    std::string shortName = Engine::ShortNameOf(fullName);
    return RegisterLocationsView<T>(registry, std::move(shortName), std::move(fullName));
}

}  // namespace HalvernTools::ECSGame::Locations
