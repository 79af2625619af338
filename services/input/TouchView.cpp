/*
 * Places a finger marker on its parent's rectangle and takes it through appearing, idling and
 * disappearing. Appear and Disappear start their clips at once, while hiding the marker and
 * returning it to the pool wait in the detached task Disappearing. On waking, that task checks the
 * cycle counter and the disappearing flag to see whether it still applies.
 */
#include "services/input/TouchView.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/UtilsScene.h"
#include "services/input/TouchSettings.h"
#include "services/input/TouchesView.h"

namespace HalvernTools {

void TouchView::OnEnable() {
    const TouchSettings& settings = TouchSettings::instance();
    Utils::SetSpriteSafe(picPressed, settings.picPressed);
    Utils::SetSpriteSafe(picNotPressed, settings.picNormal);
}

void TouchView::SetScreenPos(Engine::Vector2 value) {
    // Stored even when the marker cannot be placed below, so screenPos() reports the last position
    // asked for.
    screenPosition = value;
    if (!parentRect) parentRect = Engine::AsRectTransform(transform().parent());
    const Engine::RectTransform* parent = parentRect.Get();
    if (parent == nullptr) return;
    const TouchesView* view = TouchesView::instance();
    const Engine::Camera* camera = view != nullptr ? view->uiCamera.Get() : nullptr;
    const auto local = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, value, camera);
    if (local) transform().SetLocalPosition({local->x, local->y, 0.0f});
}

void TouchView::SetTargetWorldPos(Engine::Vector3 worldPoint) {
    const TouchesView* view = TouchesView::instance();
    const Engine::Camera* camera = view != nullptr ? view->uiCamera.Get() : nullptr;
    SetScreenPos(Engine::RectTransformUtility::WorldToScreenPoint(camera, worldPoint));
}

void TouchView::Appear() {
    // Outdates any Disappearing still waiting. The flag alone would not do: after Disappear (cycle
    // 1), Appear (2) and Disappear (2), the first wait wakes with the flag set, and only 2 != 1
    // stops it from hiding the marker early.
    ++cycle;
    disappearing = false;
    gameObject().SetActive(true);
    if (Engine::ClipPlayer* player = anim.Get()) player->Play(appear);
}

void TouchView::Disappear() {
    // A second call while the first still waits would hand the marker back to the pool twice.
    if (disappearing) return;
    disappearing = true;
    if (Engine::ClipPlayer* player = anim.Get()) player->Play(disappear);
    Engine::StartDetached(Disappearing(cycle));
}

Engine::Task<> TouchView::Disappearing(int shownCycle) {
    co_await Engine::CancelWhenDead(Engine::Handle<Engine::Object>(this));
    co_await Engine::WaitForSecondsRealtime(Engine::ClipPlayer::ClipLength(disappear.Get()));
    // Shown again while waiting: the marker belongs to its new user now.
    if (cycle != shownCycle || !disappearing) co_return;
    disappearing = false;
    gameObject().SetActive(false);
    if (TouchesView* view = TouchesView::instance()) view->Return(*this);
}

void TouchView::Update() {
    Engine::ClipPlayer* player = anim.Get();
    // Idle starts only once the player has stopped, so it does not cut the appear clip short.
    if (!isTapping || player == nullptr || player->isPlaying()) return;
    player->Stop();
    player->Play(idle);
}

}  // namespace HalvernTools
