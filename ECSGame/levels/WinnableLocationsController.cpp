/*
 * Runs the state machine of a level, kept in the Level component of the controller's entity. Play
 * goes from inMenu to playing, OnUpdate turns playing into win or lose, ContinueAfterLose goes
 * back from lose to playing, and GoToMenu ends in inMenu from any state. The new state is written
 * before a hook or broadcast runs, so receivers already read it. LevelBasedController adds the
 * choice of a template for levels past the end of the list.
 */
#include "ECSGame/levels/WinnableLocationsController.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/locations/LocationsView.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "foundation/UtilsHash.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {
namespace {

// Controllers in update order, then view controllers, then the active scene's components.
template <class Interface, class Call>
void Broadcast(Call call) {
    // Without a running root only the scene's components are called.
    if (GameRoot<>* running = Controller::root()) {
        for (Controller* controller : running->controllers()) {
            if (auto* receiver = dynamic_cast<Interface*>(controller)) call(*receiver);
        }
        for (ViewControllerBase* view : running->views()) {
            if (auto* receiver = dynamic_cast<Interface*>(view)) call(*receiver);
        }
    }
    Utils::IterateInterfacesInScene<Interface>(call);
}

}  // namespace

Locations::LocationsView* WinnableLocationsController::view() { return Locations::LocationsView::instance(); }

Level WinnableLocationsController::data() const { return ECSUtils::GetComponentData<Level>(entity()); }

void WinnableLocationsController::SetData(const Level& level) { ECSUtils::SetComponentData(entity(), level); }

void WinnableLocationsController::OnUpdate() {
    LocationsController::OnUpdate();
    if (!isPlaying()) return;
    const WinLose result = CheckWinLose();
    // Lose is tested first, so an update that meets both conditions counts as a loss.
    if (result.lose) {
        DoLose();
    } else if (result.win) {
        DoWin();
    }
}

void WinnableLocationsController::InitDefault() {
    LocationsController::InitDefault();
    // This is the component that data and SetData work on, so it has to exist before any state
    // change.
    ECSUtils::AddComponent(entity(), Level{Level::State::inMenu, 0});
}

int WinnableLocationsController::locationsCount() const {
    const Locations::LocationsView* locationsView = view();
    return locationsView == nullptr ? 0 : locationsView->locationsCount();
}

void WinnableLocationsController::GoToMenu() {
    Level level = data();
    const Level::State old = level.state;
    level.state = Level::State::inMenu;
    SetData(level);
    // The state is set in any case, but the leave broadcast goes out only when a match was left; a
    // repeated call from the menu sends nothing.
    if (old == Level::State::playing || old == Level::State::win || old == Level::State::lose) OnMatchLeft();
}

void WinnableLocationsController::OnMatchLeft() {
    Broadcast<Locations::ILocationLeave>([](Locations::ILocationLeave& receiver) { receiver.OnLocationLeave(); });
}

void WinnableLocationsController::DoWin() {
    Level level = data();
    // Ending is possible from playing only, so a repeated call neither counts the level again nor
    // runs OnWin twice. DoLose keeps the same rule.
    if (level.state != Level::State::playing) return;
    level.state = Level::State::win;
    level.levelsPlayed += 1;
    SetData(level);
    OnWin();
}

void WinnableLocationsController::DoLose() {
    Level level = data();
    if (level.state != Level::State::playing) return;
    level.state = Level::State::lose;
    level.levelsPlayed += 1;
    SetData(level);
    OnLose();
}

void WinnableLocationsController::Play() {
    Level level = data();
    if (level.state != Level::State::inMenu) return;
    level.state = Level::State::playing;
    SetData(level);
    RaisePlay();
}

void WinnableLocationsController::ContinueAfterLose() {
    Level level = data();
    if (level.state != Level::State::lose) return;
    level.state = Level::State::playing;
    // No OnLocationPlay is sent here, unlike in Play: the level goes on instead of starting.
    SetData(level);
}

void WinnableLocationsController::RaisePlay() {
    Broadcast<Locations::ILocationPlay>([](Locations::ILocationPlay& receiver) { receiver.OnLocationPlay(); });
}

void WinnableLocationsController::GiveWinMoney(int multiplier) {
    auto* money = Get<Player::Money::PlayerMoneyController>();
    // Other lookups here tolerate null, but a missing money controller throws, so the reward is
    // not dropped silently.
    if (money == nullptr) throw ToolkitError("GiveWinMoney: there is no PlayerMoneyController");
    money->AddMoneySoaked(static_cast<double>(multiplier) * levelWinMoney(), 1.0, Player::Money::CurrencyType::Soft);
}

int LevelBasedController::GetTemplateInd(int locationInd) const {
    const int count = locationsCount();
    // Levels within the list use their own index; later ones get a template from a hash of the
    // salt and the index.
    if (locationInd < count) return locationInd;
    const std::int64_t hash = Utils::ToHash(levelsSalt() + locationInd);
    // Keeps the lowest 32 bits as a signed number. A hash of 4294967293 becomes -3, its magnitude
    // is 3, and with five templates the result is 3.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash)));
    // In 64 bits: the absolute value of the lowest 32-bit number does not fit 32 bits.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(low));
    // A remainder by zero is undefined, so an empty list returns the magnitude itself, capped
    // because 2147483648 does not fit an int.
    if (count == 0) return static_cast<int>(std::min<std::int64_t>(magnitude, INT_MAX));
    return static_cast<int>(magnitude % count);
}

// Holds only for an ended level, before GoToMenu or ContinueAfterLose moves the state on.
bool LevelBasedController::canChangePrivate() const {
    const Level::State current = state();
    return current == Level::State::win || current == Level::State::lose;
}

}  // namespace HalvernTools::ECSGame
