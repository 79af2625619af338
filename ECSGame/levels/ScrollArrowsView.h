#pragma once

// Scroll arrows of a horizontal scroll view: the left arrow works from the middle rightward, the
// right one from the middle leftward (both at exactly the middle).

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace HalvernTools::ECSGame {

class ScrollArrowsView : public Engine::Component {
public:
    Engine::Handle<Engine::ScrollView> scrollRect;
    Engine::Handle<Engine::Button> arrowLeft;
    Engine::Handle<Engine::Button> arrowRight;

    // Enables or disables the scroll view and shows or hides both arrows.
    void SetEnabled(bool enabledNow);
    void Update() override;
};

}  // namespace HalvernTools::ECSGame
