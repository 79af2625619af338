#pragma once

// The rate-us window: the player picks one to five stars and rates. Five stars open the store's
// rating page; any rating means the window is never asked for again; rating without a star only
// shows the hint. Every close (the close button, or after a rating) is counted and stamped in the
// rate-us record. Nothing in the game opens the window; scene controls may.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/Window.h"

namespace Pomvale {

// One star of the window: a click raises eSelected with the star's index.
class RateStar final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Handle<Engine::GameObject> ActiveStar;   // shows the star lit
    Engine::Event<int> eSelected;
    int index = -1;   // the window sets it

    void SetActive(bool active);
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

class PomvaleRateUsWindow final : public HalvernTools::Window {
public:
    std::vector<Engine::Handle<RateStar>> stars;
    Engine::Handle<Engine::Button> rateButton;
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::GameObject> hintText;
    int lastIndex = 0;   // the number of stars chosen, 0 to 5

    // Binds the stars (index = position) and the buttons; every star off.
    void Start() override;
    // The hint hidden and every star off.
    void OnEnable() override;
    // Lights the stars up to i; lastIndex = i + 1.
    void SetStarActive(int i);
    // Without a star only the hint shows; with five the rating page opens first; any rating is
    // recorded as final, then the window closes.
    void Rate();
    // Counts and stamps the close in the rate-us record, then closes.
    void Close();

private:
    std::vector<Engine::Connection> starSelections;
    Engine::Connection rateClicked;
    Engine::Connection closeClicked;
};

}  // namespace Pomvale
