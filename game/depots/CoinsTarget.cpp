/*
 * Works once, at start: it takes the money icon's place on screen through one camera and turns it
 * into a world position through another, giving up with a warning before anything moves if a piece
 * is missing.
 */
#include "game/depots/CoinsTarget.h"

#include "ECSGame/money/PlayerMoneyView.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/SceneComponents.h"
#include "kit/scene/CameraSwitch.h"
#include "ui/TweenInTime.h"

namespace Pomvale {

// The component and the depot interface are joined only by the object's real class, so the cast
// has to be a dynamic one; callers must be ready for null.
HcUtils::IDepot* CoinsTarget::Depot() const { return dynamic_cast<HcUtils::IDepot*>(depotBehaviour.Get()); }

void CoinsTarget::Start() {
    using HalvernTools::ECSGame::Player::Money::PlayerMoneyView;
    const PlayerMoneyView* money = PlayerMoneyView::instance();
    const HalvernTools::TweenInTime* icon = money != nullptr ? money->moneyIcoTween.Get() : nullptr;
    if (icon == nullptr) {
        Engine::Log::Warning("CoinsTarget: no money icon to stand under; it stays where it is");
        return;
    }
    const UICamera* marker = UICamera::instance();
    const Engine::Camera* uiCamera = marker != nullptr ? marker->GetComponent<Engine::Camera>() : nullptr;
    const HcUtils::CameraSwitch* cameras = HcUtils::CameraSwitch::instance();
    const Engine::Camera* gameCamera = cameras != nullptr ? cameras->Camera() : nullptr;
    if (uiCamera == nullptr || gameCamera == nullptr) {
        Engine::Log::Warning("CoinsTarget: no %s camera to place it by; it stays where it is",
                             uiCamera == nullptr ? "UI" : "game");
        return;
    }
    // The z of the screen point carries the depth from the first conversion into the second: an
    // icon 10 units in front of the UI camera puts the target 10 units in front of the game
    // camera.
    const Engine::Vector3 screen = uiCamera->WorldToScreenPoint(icon->transform().position());
    transform().SetPosition(gameCamera->ScreenToWorldPoint(screen));
}

}  // namespace Pomvale
