#pragma once

// The locations view of levels: after its location update it opens the lose or the win window
// when a played level ends (a level going from the menu to playing, or from won to the menu,
// opens nothing).

#include "ECSGame/levels/LoseLevelWindow.h"
#include "ECSGame/levels/WinLevelWindow.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/locations/LocationsView.h"

namespace HalvernTools::ECSGame {

template <class TLocationView>
class LevelsView : public Locations::LocationsViewOf<TLocationView, Locations::ChangeLocationsWindow> {
public:
    Level::State prevState = Level::State::inMenu;

    [[nodiscard]] static WinnableLocationsController* controller() {
        return Controller::Get<WinnableLocationsController>();
    }

    void Update() override {
        this->UpdateView();
        const WinnableLocationsController* levels = controller();
        if (levels == nullptr) return;
        const Level::State state = levels->state();
        if (state != prevState && prevState == Level::State::playing) {
            if (state == Level::State::lose) LoseLevelWindow::Show();
            if (state == Level::State::win) WinLevelWindow::Show();
        }
        prevState = state;
    }
};

// Registers a concrete levels view class T with its list of levels.
template <class T>
Engine::TypeRegistry::ClassBuilder<T> RegisterLevelsView(Engine::TypeRegistry& registry, std::string shortName,
                                                         std::string fullName) {
    return Locations::RegisterLocationsView<T>(registry, std::move(shortName), std::move(fullName));
}
// The same, given the full name alone (its last part is the short name).
template <class T>
Engine::TypeRegistry::ClassBuilder<T> RegisterLevelsView(Engine::TypeRegistry& registry, std::string fullName) {
    return Locations::RegisterLocationsView<T>(registry, std::move(fullName));
}

}  // namespace HalvernTools::ECSGame
