#pragma once

// Subclasses that only bind framework and kit classes to the game, and the game's small plain
// scene components.

#include "ECSGame/Controller.h"
#include "ECSGame/levels/CoreGameView.h"
#include "ECSGame/levels/LevelView.h"
#include "ECSGame/levels/LoseLevelWindow.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/WinLevelWindow.h"
#include "ECSGame/money/PlayerMoneyView.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "kit/scene/BillboardCameraAligned.h"
#include "kit/scene/CharacterSkinSetter.h"
#include "services/modules/Ads.h"
#include "services/modules/GDPRWindow.h"

namespace Pomvale {

class PomvaleCoreGameView final : public HalvernTools::ECSGame::CoreGameView {};
class PomvaleMainMenuWindow final : public HalvernTools::ECSGame::MainMenuWindow {};
class PomvaleWinLevelWindow final : public HalvernTools::ECSGame::WinLevelWindow {};
class PomvaleLoseLevelWindow final : public HalvernTools::ECSGame::LoseLevelWindow {};
class PomvaleGDPRWindow final : public HalvernTools::GDPRWindow {};
class PomvaleWatchAdButtonView final : public HalvernTools::Ads::WatchAdButtonView {};
class PomvaleMoneyView final : public HalvernTools::ECSGame::Player::Money::PlayerMoneyView {};
// The location view of the game's levels view.
class PomvaleLevelView final : public HalvernTools::ECSGame::LevelView {};
class PomvaleAdsManager final : public Engine::Component {};

// A billboard facing the camera of the scene's camera switch.
class PomvaleBillboard final : public HcUtils::BillboardCameraAligned {
public:
    // The switch's camera; nullptr without a switch.
    [[nodiscard]] Engine::Camera* Camera() const override;
};

// A skin link to the game's money-skin controller.
class PomvaleCharacterSkinSetter final : public HcUtils::CharacterSkinSetter {
public:
    [[nodiscard]] HalvernTools::ECSGame::Controller* controller() const override;
};

}  // namespace Pomvale
