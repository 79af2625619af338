#pragma once

// The player's soft currency: one balance on the player entity. Adds income through the running
// multipliers, pays, derives an income-per-minute figure from a short history of regular income,
// runs timed income multipliers and pays large rewards in chunks that land with the coin effect's
// coins. All persistent state is in the store; the history lives only while the app runs. The
// game derives its own money controller from this one. Main thread only.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "ECSGame/Controller.h"
#include "ECSGame/money/MoneyData.h"
#include "engine/core/Event.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame::Player::Money {

class MoneySoakEffect;

class PlayerMoneyController : public Controller {
public:
    PlayerMoneyController() = default;
    ~PlayerMoneyController() override;

    // The controller of the last world initialisation of the running engine; nullptr before the
    // first one (a controller of an earlier engine run never answers).
    [[nodiscard]] static PlayerMoneyController* instance() noexcept;
    // Regular income of this app run, oldest first; emptied and seeded at every world initialisation.
    static inline std::deque<RegularIncomeHistoryItem> currSessionHistory;

    // Raised inside PayMoney before the balance changes: (pay, balance before, reason or none).
    Engine::Event<double, double, const std::optional<std::string>&> onMoneySpent;

    // Seconds of income history used, and seconds between income computations.
    [[nodiscard]] virtual float HistoryLength() const { return 30.0f; }
    [[nodiscard]] virtual float IncomeUpdateInterval() const { return 10.0f; }

    [[nodiscard]] double amount() const;
    [[nodiscard]] double income() const;
    [[nodiscard]] PlayerMoney GetData() const;
    void SetStartMoney(double startAmount);

    // Adds income x the running multipliers; regular income also counts for the income figure.
    virtual void AddMoney(double income, bool regular);
    // No check that the balance suffices: callers check first.
    virtual void PayMoney(double pay, const std::optional<std::string>& reason = std::nullopt);

    // --- Timed multipliers ---
    // A multiplier entity timed by a process of duration seconds that also ticks while the app is away.
    virtual Engine::Entity AddMultiplier(double multiplier, float duration);
    struct MultiplierDuration {
        double multiplier = 1.0;
        float remaining = 0.0f;   // the largest float when no multiplier runs
    };
    // The product of the running multipliers and the shortest remaining time among them; destroys
    // the finished ones on the way.
    MultiplierDuration GetIncomeMultiplierDuration();
    double GetDurableIncomeMultiplier() { return GetIncomeMultiplierDuration().multiplier; }
    double incomeMultiplier() { return incomeAdditionalMultiplier() * GetDurableIncomeMultiplier(); }
    // A permanent multiplier of a subclass; 1 here.
    [[nodiscard]] virtual double incomeAdditionalMultiplier() const { return 1.0; }

    // --- Chunked rewards ---
    // Starts a reward paid in as many chunks as the coin effect has coins.
    void AddMoneySoaked(double income, double additionalMultiplier, CurrencyType currency);
    // Whether a chunked reward runs; fails with the single-entity message when several do.
    [[nodiscard]] bool shouldSoak() const;
    // The scene's coin effect; nullptr when there is none.
    [[nodiscard]] MoneySoakEffect* soakView() const;

    // Balance x multiplier when the balance is above 0, otherwise 1 (the developer panel). Virtual,
    // so that a game that announces money changes announces this one too.
    virtual void DebugMultiply(double multiplier);

    void OnUpdate() override;
    void InitDefault() override;
    void OnInited() override;

private:
    void UpdateIncome();
    void UpdateSoaking();

    static inline PlayerMoneyController* current = nullptr;
    static inline std::uint64_t currentRun = 0;   // the serial of the runtime that set current
};

}  // namespace HalvernTools::ECSGame::Player::Money
