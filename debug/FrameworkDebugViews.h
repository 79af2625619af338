#pragma once

// The entity-component framework's pages of the developer panel: game root (reset the world, mail
// the save), game time (debug speed, the play/pause overlay's switch), tutorial, locations, player
// money and vibration, and three pages without behaviour of their own (hard currency, player
// level, bonus). Every control is wired when the page is created; bound toggles are refreshed from
// their values each time the page is shown, without writing the values back.

#include <vector>

#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

// Whether a tutorial manager exists and shows a chapter; the world must not be reset then.
[[nodiscard]] bool TutorialChapterShown();
// Closes every window, then resets the running root's world; nothing while a chapter is shown.
void ResetGameWorld();
// Multiplies the running root's money (DebugMultiply); nothing without a money controller.
void MultiplyMoney(double multiplier);

class GameRootDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> resetButton;
    Engine::Handle<Engine::Button> emailSaveButton;

    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_GAMEROOT"; }
    void AwakePlaying() override;
    void OnEnablePlaying() override;
};

class GameTimeDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> xDot25;
    Engine::Handle<Engine::Button> xDot50;
    Engine::Handle<Engine::Button> x1;
    Engine::Handle<Engine::Button> x2;
    Engine::Handle<Engine::Button> x4;
    Engine::Handle<Engine::Button> x8;
    Engine::Handle<Engine::GameObject> disabledByReleaseParent;
    Engine::Handle<Engine::Toggle> showPause;

    // The colour of the chosen speed's button; the others keep the colour their template gave them.
    static constexpr Engine::Color chosenSpeedColor{0.2f, 0.7f, 0.3f, 1.0f};

    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_GAME_TIME"; }
    // The show-pause toggle is visible in every build but can be used only outside release builds.
    void AwakePlaying() override;
    void OnEnablePlaying() override;
    // Follows a speed chosen elsewhere (the combined screen, the settings asset) while shown.
    void UpdatePlaying() override;
    // The button of the speed in use, marked in chosenSpeedColor; nullptr when no button has it.
    [[nodiscard]] Engine::Button* chosenSpeedButton() const;

private:
    struct SpeedButton {
        Engine::Handle<Engine::Button> button;
        float speed;
        Engine::Color color;   // its graphic's own colour
    };
    void MarkChosenSpeed();

    std::vector<SpeedButton> speedButtons;
};

class TutorialDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Toggle> tutorialEnabled;
    Engine::Handle<Engine::Label> shownChaprter;

    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "TUTORIAL"; }
    void AwakePlaying() override;
    // The shown chapter's class name, or "no chapter shown".
    void UpdatePlaying() override;
};

class LocationsDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> buttonTemplate;
    std::vector<Engine::Handle<Engine::Button>> buttons;

    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_LOCATIONS"; }
    // One "go to location {0}" button per location; the current one cannot be pressed.
    void AwakePlaying() override;
    void OnEnablePlaying() override;
    void UpdateButtons();

private:
    std::vector<Engine::Connection> listeners;
};

class PlayerMoneyDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> x10;
    Engine::Handle<Engine::Button> div10;

    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_PLAYER_MONEY"; }
    void AwakePlaying() override;
};

class HapticsDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Toggle> available;
    Engine::Handle<Engine::Toggle> on;
    Engine::Handle<Engine::Toggle> logs;
    Engine::Handle<Engine::Button> playDefault;
    Engine::Handle<Engine::Button> playLight;
    Engine::Handle<Engine::Button> playMedium;
    Engine::Handle<Engine::Button> playHeavy;

    [[nodiscard]] std::string tab() const override { return CommonTab; }
    [[nodiscard]] std::string module() const override { return "HAPTIC"; }
    void AwakePlaying() override;
};

// Pages whose buttons have no behaviour.
class HardCurrencyDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> x10;
    Engine::Handle<Engine::Button> div10;
    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_HARD_CURRENCY"; }
};

class PlayerLevelDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> addLevelButton;
    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_PLAYER_LEVEL"; }
};

class BonusDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> bonusButtonTemplate;
    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "ECS_BONUS"; }
};

}  // namespace HalvernTools::DebugTools
