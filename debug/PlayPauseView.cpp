/*
 * Works on two levels of visibility. The parent object follows the stored wish and the build mode,
 * applied in Awake and whenever the wish is set, while Update polls the game clock and shows one
 * of the two buttons, so a pause made elsewhere is picked up too.
 */
#include "debug/PlayPauseView.h"

#include "ECSGame/GameTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/BuildMode.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::DebugTools {

bool PlayPauseView::ShownInDebug() { return Engine::PlayerPrefs::GetInt(key, 1) == 1; }

void PlayPauseView::SetShownInDebug(bool value) {
    Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    // The wish is stored first because shouldBeShown reads it back from the preferences.
    if (PlayPauseView* view = instance()) Utils::SetActiveSafe(view->parent, shouldBeShown());
}

bool PlayPauseView::shouldBeShown() { return ShownInDebug() && !BuildMode::release(); }

void PlayPauseView::OnPlayPressed() { ECSGame::GameTime::Unpause(); }

void PlayPauseView::OnPausePressed() { ECSGame::GameTime::Pause(); }

void PlayPauseView::Awake() {
    ComponentHasInstance<PlayPauseView>::Awake();
    Utils::SetActiveSafe(parent, shouldBeShown());
}

void PlayPauseView::Update() {
    const Engine::GameObject* root = parent.Get();
    if (root == nullptr || !root->activeSelf()) return;
    const bool paused = ECSGame::GameTime::paused();
    Utils::SetActiveSafe(playParent, paused);
    Utils::SetActiveSafe(pauseParent, !paused);
}

}  // namespace HalvernTools::DebugTools
