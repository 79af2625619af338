#pragma once

// The saved records of the player's money: the balance on the player entity, timed income
// multipliers and chunked rewards (each on an entity of its own, timed by a DurableProcess), and
// the in-memory history of regular income.

#include <cstdint>

namespace HalvernTools::ECSGame::Player::Money {

enum class CurrencyType : std::int32_t { Soft = 0, Hard = 1 };

// Component of the player entity.
struct PlayerMoney {
    double amount = 0.0;             // the balance
    double income = 0.0;             // the last computed income per minute, for display
    float remainingToUpdate = 0.0f;  // game seconds until the next income computation
};

// Component of a timed multiplier's entity.
struct IncomeMultiplier {
    double multiplier = 0.0;
};

// Component of one chunked reward's entity.
struct MoneySoaking {
    enum class State : std::int32_t { Explosion = 0, FirstAddingDelay = 1, AddingMoney = 2 };

    State state = State::Explosion;
    CurrencyType currency = CurrencyType::Soft;
    double totalIncome = 0.0;
    std::int32_t moneyChunksCompleted = 0;
    bool bonus = false;   // the reward is boosted (the coin effect shows it)
};

// One regular income, kept only while the app runs.
struct RegularIncomeHistoryItem {
    float time = 0.0f;   // game time of the income
    double amount = 0.0;
};

}  // namespace HalvernTools::ECSGame::Player::Money
