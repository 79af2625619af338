#pragma once

// The change-location button: shown while the controller allows moving on, with the current and
// the next location's money multipliers ("x1.5", "x2"). Every element may be left empty.
// ChangeLocationIcoOf<TChangeLocationWindow> opens that window when pressed.

#include "ECSGame/locations/ChangeLocationsWindow.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/DisablableLayoutElement.h"

namespace HalvernTools::ECSGame::Locations {

class ChangeLocationIco : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> canChangeParent;
    Engine::Handle<DisablableLayoutElement> canChangeInLayout;
    Engine::Handle<Engine::Label> currMultiplier;
    Engine::Handle<Engine::Label> nextMultiplier;
    Engine::Handle<Engine::Button> changeLocationButton;

    void Start() override;
    void Update() override { UpdateView(); }
    virtual void UpdateView();
    virtual void OnChangeLocationPressed() = 0;

private:
    Engine::Connection changeClicked;
};

template <class TChangeLocationWindow>
class ChangeLocationIcoOf : public ChangeLocationIco {
public:
    void OnChangeLocationPressed() override { ChangeLocationsWindow::Show<TChangeLocationWindow>(); }
};

}  // namespace HalvernTools::ECSGame::Locations
