/*
 * Connects the developer panel's pages to the running game: world reset, time speed, tutorial,
 * locations, money and vibration. AwakePlaying wires a page's controls, OnEnablePlaying refreshes
 * what may have changed while the page was hidden, and UpdatePlaying follows changes frame by
 * frame. The values themselves stay in the game's controllers and settings, which are looked up at
 * each use because the game root or a controller may be absent. The reset and money functions are
 * shared with the combined debug screen.
 */
#include "debug/FrameworkDebugViews.h"

#include <functional>

#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/locations/LocationsController.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "ECSGame/tutorial/TutorialChapter.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "debug/PlayPauseView.h"
#include "foundation/BuildMode.h"
#include "foundation/ReflectionNames.h"
#include "foundation/UtilsScene.h"
#include "foundation/UtilsTemplates.h"
#include "services/share/Haptic.h"
#include "ui/Windows.h"

namespace HalvernTools::DebugTools {
namespace {

using GameRoot = ECSGame::GameRoot<void>;
using ECSGame::Tutorial::TutorialManager;
using ECSGame::Tutorial::TutorialSettings;

// Wires a button of a page to an action; the button may be missing.
void OnClick(const Engine::Handle<Engine::Button>& button, std::function<void()> action) {
    if (Engine::Button* target = button.Get()) target->onClick.AddListener(std::move(action));
}

void SetInteractable(const Engine::Handle<Engine::Button>& button, bool value) {
    if (Engine::Button* target = button.Get()) target->interactable = value;
}

// Null without a game root or without the controller, so callers check the result each time.
ECSGame::Locations::LocationsController* Locations() {
    GameRoot* root = GameRoot::instance();
    return root == nullptr ? nullptr : root->Get<ECSGame::Locations::LocationsController>();
}

}  // namespace

// Without a tutorial manager no chapter counts as shown, which leaves the reset allowed.
bool TutorialChapterShown() {
    const TutorialManager* manager = TutorialManager::instance();
    return manager != nullptr && manager->chapterShown();
}

void ResetGameWorld() {
    // The button greys out while a chapter is shown when the page opens; a chapter that began
    // since then still rules the reset out, as it would run on in the new world.
    if (TutorialChapterShown()) return;
    // Windows are closed before the world is reset. They close even when there is no game root and
    // the reset itself is skipped.
    Windows::CloseAll();
    if (GameRoot* root = GameRoot::instance()) root->ResetWorld();
}

// Scales the money by a factor, so one function serves both buttons: 10.0 asks for ten times the
// amount, 0.1 for a tenth. Without a game root or money controller nothing happens.
void MultiplyMoney(double multiplier) {
    GameRoot* root = GameRoot::instance();
    auto* money = root == nullptr ? nullptr : root->Get<ECSGame::Player::Money::PlayerMoneyController>();
    if (money != nullptr) money->DebugMultiply(multiplier);
}

// --- Game root ---

void GameRootDebugView::AwakePlaying() {
    OnClick(resetButton, [] { ResetGameWorld(); });
    OnClick(emailSaveButton, [] { ECSGame::Serialization::SendSaveToDeveloper("from debug panel"); });
}

void GameRootDebugView::OnEnablePlaying() {
    ECSModuleDebugPanel::OnEnablePlaying();
    SetInteractable(resetButton, !TutorialChapterShown());
}

// --- Game time ---

void GameTimeDebugView::AwakePlaying() {
    // Pairs each button with its speed. The chosen button is later found by comparing these same
    // values, so a new speed needs only a button and an entry here.
    const std::pair<const Engine::Handle<Engine::Button>*, float> speeds[] = {{&xDot25, 0.25f}, {&xDot50, 0.5f},
                                                                              {&x1, 1.0f},      {&x2, 2.0f},
                                                                              {&x4, 4.0f},      {&x8, 8.0f}};
    for (const auto& [button, speed] : speeds) {
        Engine::Button* target = button->Get();
        if (target == nullptr) continue;
        const Engine::Graphic* graphic = target->targetGraphic.Get();
        // The button's own colour is saved before the first MarkChosenSpeed call. Saved later, it
        // could be the highlight colour, and the button would then never look unselected again.
        speedButtons.push_back({*button, speed, graphic != nullptr ? graphic->color : Engine::Color::white});
        // The speed is copied into the lambda under its own name, since the click comes long after
        // the loop has ended and C++17 does not allow capturing a structured binding directly.
        OnClick(*button, [this, value = speed] {
            ECSGame::DebugSettings::instance().SetTimeSpeed(value);
            MarkChosenSpeed();
        });
    }
    MarkChosenSpeed();
    Utils::SetActiveSafe(disabledByReleaseParent, false);
    if (Engine::Toggle* toggle = showPause.Get()) {
        AddToggle(
            *toggle, [] { return PlayPauseView::shouldBeShown(); },
            [](bool value) { PlayPauseView::SetShownInDebug(value); });
        // In a release build the toggle still shows the state but cannot be changed by hand.
        toggle->interactable = !BuildMode::release();
    }
}

void GameTimeDebugView::OnEnablePlaying() {
    ECSModuleDebugPanel::OnEnablePlaying();
    MarkChosenSpeed();
}

// Checked every frame because the speed can also change outside this page, for example through the
// combined debug screen.
void GameTimeDebugView::UpdatePlaying() { MarkChosenSpeed(); }

Engine::Button* GameTimeDebugView::chosenSpeedButton() const {
    const float chosen = ECSGame::DebugSettings::instance().timeSpeed();
    for (const SpeedButton& entry : speedButtons) {
        // Exact comparison works here because 0.25 to 8 are powers of two, which a float holds
        // exactly, and a click stores the very value kept in the entry. A speed of 3 matches no
        // entry and gives null.
        if (entry.speed == chosen) return entry.button.Get();
    }
    return nullptr;
}

// Gives the chosen button the highlight colour and the others their saved one. When the current
// speed has no button, all of them return to their own colours.
void GameTimeDebugView::MarkChosenSpeed() {
    const Engine::Button* chosen = chosenSpeedButton();
    for (const SpeedButton& entry : speedButtons) {
        const Engine::Button* button = entry.button.Get();
        Engine::Graphic* graphic = button != nullptr ? button->targetGraphic.Get() : nullptr;
        // This also skips a missing button, which would otherwise compare equal to a null chosen
        // button.
        if (graphic == nullptr) continue;
        const Engine::Color wanted = button == chosen ? chosenSpeedColor : entry.color;
        // Written only on a difference, as this runs every frame and the colour rarely changes.
        if (graphic->color != wanted) graphic->color = wanted;
    }
}

// --- Tutorial ---

void TutorialDebugView::AwakePlaying() {
    if (Engine::Toggle* toggle = tutorialEnabled.Get()) {
        AddToggle(
            *toggle, [] { return TutorialSettings::instance().enabled(); },
            [](bool value) { TutorialSettings::instance().setEnabled(value); });
    }
}

void TutorialDebugView::UpdatePlaying() {
    Engine::Label* label = shownChaprter.Get();
    if (label == nullptr) return;
    const TutorialManager* manager = TutorialManager::instance();
    const ECSGame::Tutorial::TutorialChapter* chapter = manager != nullptr ? manager->shownChapter.Get() : nullptr;
    // The chapter is dereferenced inside typeid to name its actual class rather than the base,
    // hence the null check first.
    const std::string text = chapter != nullptr ? ReflectionUtils::ShortNameOf(typeid(*chapter)) : "no chapter shown";
    if (label->text != text) label->text = text;
}

// --- Locations ---

void LocationsDebugView::AwakePlaying() {
    // The template itself becomes entry 0 of the list, so it serves as the button of location 0.
    // The empty check keeps it from being added twice.
    if (Engine::Button* button = buttonTemplate.Get(); button != nullptr && buttons.empty())
        buttons.emplace_back(button);
    UpdateButtons();
}

void LocationsDebugView::UpdateButtons() {
    Engine::Button* button = buttonTemplate.Get();
    const auto* locations = Locations();
    if (button == nullptr) return;
    // No controller counts as no locations, so the list is still updated, with a count of 0.
    const int count = locations != nullptr ? locations->locationsCount() : 0;
    Utils::UpdateTemplatesList<Engine::Button>(buttons, count, *button, &transform(), [this, count] {
        // Listener i belongs to button i, so both lists get the same size before the loop. The
        // loop relies on the list holding at least count buttons by the time this callback runs.
        listeners.resize(buttons.size());
        for (int i = 0; i < count; ++i) {
            Engine::Button& target = *buttons[static_cast<std::size_t>(i)];
            if (Engine::Label* label = target.gameObject().GetComponentInChildren<Engine::Label>(true)) {
                label->text = "go to location " + std::to_string(i);
            }
            // The index is captured by value, so each button keeps its own location, while the
            // controller is looked up again at the click.
            listeners[static_cast<std::size_t>(i)] = target.onClick.Connect(this, [i](LocationsDebugView& page) {
                if (auto* controller = Locations()) controller->DebugChangeLocation(i);
                // Runs the page's refresh again so that the greyed-out button follows the location
                // change.
                page.OnEnablePlaying();
            });
        }
    });
}

void LocationsDebugView::OnEnablePlaying() {
    ECSModuleDebugPanel::OnEnablePlaying();
    const auto* locations = Locations();
    // With no controller the index is -1, which equals no button's index, so every button stays
    // clickable. With three buttons and current index 1, only the middle one is disabled.
    const int current = locations != nullptr ? locations->currLocationInd() : -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (Engine::Button* button = buttons[i].Get()) button->interactable = static_cast<int>(i) != current;
    }
}

// --- Money ---

void PlayerMoneyDebugView::AwakePlaying() {
    OnClick(x10, [] { MultiplyMoney(10.0); });
    OnClick(div10, [] { MultiplyMoney(0.1); });
}

// --- Vibration ---

void HapticsDebugView::AwakePlaying() {
    if (Engine::Toggle* toggle = available.Get()) {
        // Availability is only displayed: the toggle is locked and has no setter.
        toggle->interactable = false;
        AddToggle(
            *toggle, [] { return Haptic::available(); }, nullptr);
    }
    if (Engine::Toggle* toggle = on.Get()) {
        // Decided once, when the page awakes; without vibration support the switch stays locked.
        toggle->interactable = Haptic::available();
        AddToggle(
            *toggle, [] { return Haptic::on(); }, [](bool value) { Haptic::SetOn(value); });
    }
    if (Engine::Toggle* toggle = logs.Get()) {
        AddToggle(
            *toggle, [] { return HapticSettings::instance().log; },
            [](bool value) { HapticSettings::instance().log = value; });
    }
    OnClick(playDefault, [] { Haptic::Vibrate(); });
    OnClick(playLight, [] { Haptic::Vibrate(HapticType::Light); });
    OnClick(playMedium, [] { Haptic::Vibrate(HapticType::Medium); });
    OnClick(playHeavy, [] { Haptic::Vibrate(HapticType::Heavy); });
}

}  // namespace HalvernTools::DebugTools
