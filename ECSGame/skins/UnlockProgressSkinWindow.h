#pragma once

// The window offered when the progress towards the target progress skin reaches 100 %: it shows
// the skin fully filled and waits for an answer, the free-unlock button taking the skin and the
// close button declining it. Either way it then hides, clears the progress (moving the target on),
// goes to the next level and returns to the main menu. The rewarded-ad unlock stays hidden.

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/modules/Ads.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame {

class UnlockProgressSkinWindow : public Window {
public:
    Engine::Handle<Engine::Image> ico;
    Engine::Handle<Engine::Image> icoFilled;
    Engine::Handle<Engine::Button> unlockFreeButton;
    Engine::Handle<Ads::WatchAdButtonView> unlockButton;   // the rewarded-ad unlock; hidden
    bool answerReceived = false;
    bool unlock = false;

    // The registered window of this class (or derived), shown.
    static void Show();

    // Binds and shows the free-unlock button; hides the ad-unlock button.
    void Awake() override;
    // Starts the answer sequence of this showing.
    void OnEnable() override;
    // Declines: answers without hiding the window itself.
    void OnClosePressed() override;
    void ReceiveAnswer(bool unlockSkin);
    // The answer to unlock, after a rewarded ad.
    void OnAdWatched();

    // Waits for the answer of this showing (the target skin shown filled meanwhile), then hides
    // the window, answers the progress-skin controller, moves to the next level and shows the main
    // menu.
    Engine::Task<void> WaitingForAnswer();

private:
    Engine::Connection unlockFreeClicked;
};

}  // namespace HalvernTools::ECSGame
