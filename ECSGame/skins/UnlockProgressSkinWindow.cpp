/*
 * Runs one coroutine per showing that waits for the player's answer and then carries out
 * everything that follows from it. The button, close and ad handlers do no work of their own: they
 * go through ReceiveAnswer, which only sets two flags that the coroutine polls. The skin is
 * settled before the location changes, and the main menu comes last.
 */
#include "ECSGame/skins/UnlockProgressSkinWindow.h"

#include <functional>

#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/locations/LocationsController.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "ECSGame/skins/ProgressSkinItemView.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AwaitExtensions.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void UnlockProgressSkinWindow::Show() { Window::Show<UnlockProgressSkinWindow>(nullptr); }

void UnlockProgressSkinWindow::Awake() {
    if (Engine::Button* button = unlockFreeButton.Get()) {
        unlockFreeClicked =
            button->onClick.Connect(this, [](UnlockProgressSkinWindow& window) { window.ReceiveAnswer(true); });
    }
    Utils::SetActiveSafe(unlockFreeButton, true);
    Utils::SetActiveSafe(unlockButton, false);
}

void UnlockProgressSkinWindow::OnEnable() { AwaitExtensions::StartAsync(WaitingForAnswer()); }

void UnlockProgressSkinWindow::OnClosePressed() { ReceiveAnswer(false); }

void UnlockProgressSkinWindow::ReceiveAnswer(bool unlockSkin) {
    // Calls made before the coroutine next checks overwrite each other, so the latest answer
    // counts.
    unlock = unlockSkin;
    answerReceived = true;
}

void UnlockProgressSkinWindow::OnAdWatched() { ReceiveAnswer(true); }

Engine::Task<void> UnlockProgressSkinWindow::WaitingForAnswer() {
    co_await Engine::CancelWhenDead(this);
    // The window can be shown again, and an answer left from the previous showing would end the
    // wait below at once.
    answerReceived = false;
    ProgressSkinController* skins = Controller::Get<ProgressSkinController>();
    // Without a controller the index passed is -1.
    ProgressSkinItemView::Show(ico, icoFilled, skins == nullptr ? -1 : skins->skinIndToUnlock(), 1.0f);

    // The predicate runs in later frames, so it looks the window up through a handle instead of
    // capturing this, and a destroyed window ends the wait.
    const Engine::Handle<UnlockProgressSkinWindow> self(this);
    co_await Engine::WaitUntil([self] {
        const UnlockProgressSkinWindow* window = self.Get();
        return window == nullptr || window->answerReceived;
    });

    SetShown(false);
    // Looked up again after the wait rather than kept across frames.
    if (ProgressSkinController* progressSkins = Controller::Get<ProgressSkinController>()) {
        progressSkins->UnlockOrLooseSkin(unlock);
    }
    if (auto* locations = Controller::Get<Locations::LocationsController>()) locations->ChangeLocation();
    MainMenuWindow::Show();
}

}  // namespace HalvernTools::ECSGame
