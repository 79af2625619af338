/*
 * Keeps the player's balance and income figure in a PlayerMoney component on the player entity,
 * and advances rewards and multipliers that are entities of their own. Payments and income go
 * through PayMoney and AddMoney; regular income is also noted in a static history, from which
 * UpdateIncome periodically computes income per minute. A chunked reward starts in AddMoneySoaked
 * and is moved on by UpdateSoaking, using the coin effect's timing. OnInited must run before
 * instance answers.
 */
#include "ECSGame/money/PlayerMoneyController.h"

#include <cmath>
#include <limits>
#include <vector>

#include "ECSGame/DurableProcess.h"
#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/PlayerController.h"
#include "ECSGame/locations/LocationsController.h"
#include "ECSGame/money/MoneySoakEffect.h"
#include "engine/runtime/Runtime.h"
#include "foundation/Errors.h"
#include "foundation/UtilsMath.h"

namespace HalvernTools::ECSGame {

// Fails loudly when there is no money controller, since a made-up balance could pass for a real
// one.
double Controller::money() {
    auto* moneyController = Get<Player::Money::PlayerMoneyController>();
    if (moneyController == nullptr) throw ToolkitError("Controller.money: there is no PlayerMoneyController");
    return moneyController->amount();
}

}  // namespace HalvernTools::ECSGame

namespace HalvernTools::ECSGame::Player::Money {
namespace {

// The largest float is a neutral start for std::min: the first running multiplier replaces it.
constexpr float noMultiplierRemaining = std::numeric_limits<float>::max();
// The single-precision 1.001 compared in double precision, as the bonus test does.
constexpr double bonusThreshold = static_cast<double>(1.001f);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfToEven(double value) {
    const double rounded = std::round(value);
    // A tie is halved, rounded and doubled: 2.5 gives 1.25, 1, then 2; 3.5 gives 1.75, 2, then 4.
    // Half of a tie is never a tie itself, so the inner rounding is unambiguous.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return rounded;
}

// Used as a divisor, so without a locations controller it is the neutral 1.
double CurrentLocationMultiplier() {
    auto* locations = Controller::Get<Locations::LocationsController>();
    return locations == nullptr ? 1.0 : locations->GetMultiplier(locations->currLocationInd());
}

}  // namespace

// Clears the static only if it still points here; a newer controller may have replaced it already.
PlayerMoneyController::~PlayerMoneyController() {
    if (current == this) current = nullptr;
}

PlayerMoneyController* PlayerMoneyController::instance() noexcept {
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    return runtime != nullptr && runtime->serial() == currentRun ? current : nullptr;
}

double PlayerMoneyController::amount() const { return GetData().amount; }

double PlayerMoneyController::income() const { return GetData().income; }

PlayerMoney PlayerMoneyController::GetData() const {
    return ECSUtils::GetComponentData<PlayerMoney>(PlayerController::entity());
}

void PlayerMoneyController::SetStartMoney(double startAmount) {
    ECSUtils::ModifyComponent<PlayerMoney>(PlayerController::entity(),
                                           [startAmount](PlayerMoney& money) { money.amount = startAmount; });
}

void PlayerMoneyController::AddMoney(double income, bool regular) {
    // Computed before the component is modified, because reading the durable multiplier may
    // destroy expired multiplier entities. An income of 10 under running multipliers of 2 and 3
    // adds 60, and the history gets the same 60.
    const double actual = incomeAdditionalMultiplier() * GetDurableIncomeMultiplier() * income;
    ECSUtils::ModifyComponent<PlayerMoney>(PlayerController::entity(),
                                           [actual](PlayerMoney& money) { money.amount += actual; });
    if (regular) currSessionHistory.push_back({GameTime::time(), actual});
}

void PlayerMoneyController::PayMoney(double pay, const std::optional<std::string>& reason) {
    const Engine::Entity player = PlayerController::entity();
    // Listeners run before the subtraction, which then works on the balance as they left it.
    onMoneySpent.Invoke(pay, ECSUtils::GetComponentData<PlayerMoney>(player).amount, reason);
    ECSUtils::ModifyComponent<PlayerMoney>(player, [pay](PlayerMoney& money) { money.amount -= pay; });
}

Engine::Entity PlayerMoneyController::AddMultiplier(double multiplier, float duration) {
    return ECSUtils::CreateEntity(IncomeMultiplier{multiplier}, DurableProcess::Create(duration, 0.0f, true));
}

// Reading has a side effect: finished multipliers are destroyed here. Multipliers of 2 with 30 s
// left and 3 with 10 s left give 6 and 10 s; with none running the result is 1 and the largest
// float.
PlayerMoneyController::MultiplierDuration PlayerMoneyController::GetIncomeMultiplierDuration() {
    MultiplierDuration result{1.0, noMultiplierRemaining};
    Engine::EntityStore& store = manager();
    for (Engine::Entity entity : store.GetEntitiesWith<IncomeMultiplier>()) {
        DurableProcess process;
        if (!store.TryGetComponent(entity, process)) continue;
        if (process.finished()) {
            store.DestroyEntity(entity);
            continue;
        }
        result.multiplier *= store.GetComponent<IncomeMultiplier>(entity).multiplier;
        result.remaining = std::min(result.remaining, process.remaining());
    }
    return result;
}

void PlayerMoneyController::AddMoneySoaked(double income, double additionalMultiplier, CurrencyType currency) {
    // Decides only the bonus flag; the income is stored as given and AddMoney applies the running
    // multipliers chunk by chunk. Dividing by the location's multiplier keeps that one from
    // counting as a bonus: 2 / 2 = 1 is below the threshold.
    const double boost = incomeAdditionalMultiplier() * GetDurableIncomeMultiplier() * additionalMultiplier /
                         CurrentLocationMultiplier();
    const MoneySoaking soaking{MoneySoaking::State::Explosion, currency, income, 0, boost > bonusThreshold};
    // The first step lasts as long as the coin effect's burst, so paying starts when the coins
    // begin to fly.
    ECSUtils::CreateEntity(soaking, DurableProcess::Create(MoneySoakEffect::CurrentTiming().explosionDuration));
}

bool PlayerMoneyController::shouldSoak() const { return !ECSUtils::GetSingleEntity<MoneySoaking>(true).IsNull(); }

MoneySoakEffect* PlayerMoneyController::soakView() const { return MoneySoakEffect::instance(); }

void PlayerMoneyController::DebugMultiply(double multiplier) {
    ECSUtils::ModifyComponent<PlayerMoney>(PlayerController::entity(), [multiplier](PlayerMoney& money) {
        money.amount = money.amount > 0.0 ? money.amount * multiplier : 1.0;
    });
}

void PlayerMoneyController::InitDefault() { ECSUtils::AddComponent(PlayerController::entity(), PlayerMoney{}); }

void PlayerMoneyController::OnInited() {
    current = this;
    currentRun = Engine::Runtime::Current().serial();
    currSessionHistory.clear();
    const float length = HistoryLength();
    // 30 s of history at 10 s intervals gives 3 entries; at least one keeps the divisions by count
    // valid.
    const int count = std::max(1, Utils::RoundToInt(static_cast<double>(length / IncomeUpdateInterval())));
    const double balance = amount();
    const float now = GameTime::time();
    for (int i = 0; i < count; ++i) {
        const float offset = static_cast<float>(i) / static_cast<float>(count) * length;
        currSessionHistory.push_back({now - offset, balance / count});
    }
}

void PlayerMoneyController::OnUpdate() {
    UpdateIncome();
    UpdateSoaking();
}

void PlayerMoneyController::UpdateIncome() {
    const float length = HistoryLength();
    const float now = GameTime::time();
    while (!currSessionHistory.empty() && now > length + currSessionHistory.front().time)
        currSessionHistory.pop_front();

    const Engine::Entity player = PlayerController::entity();
    PlayerMoney money = ECSUtils::GetComponentData<PlayerMoney>(player);
    money.remainingToUpdate -= deltaTime();
    if (money.remainingToUpdate > 0.0f) {
        // The countdown lives in the component, so it has to be written back even when no new
        // figure is due.
        ECSUtils::SetComponentData(player, money);
        return;
    }
    money.remainingToUpdate = IncomeUpdateInterval();
    double sum = 0.0;
    for (const RegularIncomeHistoryItem& item : currSessionHistory) {
        // Age counts in whole seconds, so an item's weight drops by one per second, and newer
        // income weighs more.
        const float age = std::trunc(now - item.time);
        sum += item.amount * static_cast<double>(length - age);
    }
    const float half = length * 0.5f;
    // The weights from length down to 0 add up to about length x length / 2, so dividing by half
    // and length gives a rate per second, and 60 makes it per minute. With 30 s, 100 earned just
    // now counts as 100 x 30 x 60 / 15 / 30 = 400, and 15 s later as 200.
    money.income = half == 0.0f ? 0.0 : sum * 60.0 / static_cast<double>(half) / static_cast<double>(length);
    ECSUtils::SetComponentData(player, money);
}

// Moves each reward whose current timer has run out one step on: explosion, first delay, then one
// chunk per timer until all are paid.
void PlayerMoneyController::UpdateSoaking() {
    Engine::EntityStore& store = manager();
    for (Engine::Entity entity : store.GetEntitiesWith<MoneySoaking>()) {
        // Paying an earlier reward may have run subclass code that destroyed this one.
        if (!store.Exists(entity)) continue;
        DurableProcess process;
        if (!store.TryGetComponent(entity, process) || !process.finished()) continue;
        MoneySoaking soaking = store.GetComponent<MoneySoaking>(entity);
        const SoakTiming timing = MoneySoakEffect::CurrentTiming();
        switch (soaking.state) {
            case MoneySoaking::State::Explosion:
                soaking.state = MoneySoaking::State::FirstAddingDelay;
                // This delay plus the first chunk's timer add up to one flight, so the first chunk
                // is paid as the first coin lands: with 0.3 s flights and 0.17 s launches, 0.13 +
                // 0.17 = 0.3.
                process = DurableProcess::Create(timing.particleFlyDuration - timing.timeBetweenParticlesLaunch);
                break;
            case MoneySoaking::State::FirstAddingDelay:
                soaking.state = MoneySoaking::State::AddingMoney;
                process = DurableProcess::Create(timing.timeBetweenParticlesLaunch);
                break;
            case MoneySoaking::State::AddingMoney: {
                const double chunks = timing.particlesCount;
                const double total = soaking.totalIncome;
                const int done = soaking.moneyChunksCompleted;
                if (done >= timing.particlesCount) {
                    // A reward saved with more coins than the scene's effect now has: every chunk
                    // the effect knows of is paid, and paying on would overshoot the reward.
                    store.DestroyEntity(entity);
                    continue;
                }
                // Running totals are rounded, not single chunks, so rounding errors do not pile
                // up. A reward of 10 in 4 chunks has totals 2, 5, 8 and 10 and pays 2, 3, 3 and 2.
                const double before = RoundHalfToEven(done * total / chunks);
                soaking.moneyChunksCompleted = done + 1;
                const double after = RoundHalfToEven((done + 1) * total / chunks);
                store.SetComponent(entity, soaking);
                // AddMoney is virtual: a subclass may touch the store, so the reward is written first.
                if (soaking.currency == CurrencyType::Soft) AddMoney(after - before, false);
                if (!store.Exists(entity)) continue;
                if (soaking.moneyChunksCompleted >= timing.particlesCount) {
                    // The continue also skips the writes after the switch, which would address a
                    // destroyed entity.
                    store.DestroyEntity(entity);
                    continue;
                }
                // Restarts the same timer for the next chunk, so a reward pays at most one chunk
                // per update.
                process.elapsed = 0.0f;
                break;
            }
        }
        // Both were changed as local copies, so the new state and its timer are stored together.
        store.SetComponent(entity, soaking);
        store.SetComponent(entity, process);
    }
}

}  // namespace HalvernTools::ECSGame::Player::Money
