#pragma once

// The end of the garden's loop as the game's scene has it: the scales and the coin target made
// from the game's own templates (assets/Resources/Scales.json and CoinsTarget.json, so their
// capacities are the ones the game ships with), a basket, and an effects manager whose floating
// fruit price is made in code. Payouts run through real transfers: fruit fly from the basket and
// land on the pan, coins fly to the coin target and pay into the money controller.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/CoinsTargetDepot.h"
#include "game/depots/Scales.h"
#include "game/depots/ScalesDepot.h"
#include "game/depots/ScalesIncome.h"
#include "kit/effects/EffectsManager.h"
#include "kit/resources/ResourceType.h"
#include "tests/game/GameFixture.h"

namespace GameTests {

class ScalesScene {
public:
    // beforeScales runs once the world is made, before the scales are (to write a saved record).
    explicit ScalesScene(const std::function<void()>& beforeScales = {});

    // Saves, quits and starts the app again on the same data, then makes the scene anew: what the
    // next start pays comes from the save alone.
    void Restart();

    // What one payout did: every change of the player's money in order, and the money before it.
    struct Payout {
        std::vector<int> moneySteps;   // the money after each landing coin
        int moneyBefore = 0;
        bool doubled = false;          // the doubling label showed
        bool settled = false;          // everything was done within the frames allowed
        [[nodiscard]] int paid() const { return moneySteps.empty() ? 0 : moneySteps.back() - moneyBefore; }
    };
    // Puts the fruit into the basket, transfers it to the scales, interrupts the transfer once
    // interruptAfter fruit have left (never when negative), and runs until every fruit and coin is
    // done.
    Payout Pay(const std::vector<HcUtils::ResourceType>& fruit, int interruptAfter = -1);
    // Nothing locked, no fruit on the pan, no unit in flight, no money left in the counter.
    [[nodiscard]] bool Settled() const;

    GameFixture game;
    Pomvale::BasketDepot* basket = nullptr;
    Pomvale::ScalesDepot* pan = nullptr;
    Pomvale::Scales* scales = nullptr;
    Pomvale::ScalesIncome* income = nullptr;
    Pomvale::CoinsTargetDepot* coinTarget = nullptr;
    HcUtils::EffectsManager* effects = nullptr;

private:
    void Build(const std::function<void()>& beforeScales);
};

// The game's scales and coin-target templates (from the project's assets) put where the fixture's
// engine loads its resources; then FromTemplate makes them.
void UseScalesTemplates(GameFixture& game);
// A copy of a template at that place.
Engine::GameObject& FromTemplate(const std::string& name, Engine::Vector3 at);

// A list of n of one kind.
[[nodiscard]] std::vector<HcUtils::ResourceType> Fruit(int n, HcUtils::ResourceType kind);
// a then b, one list.
[[nodiscard]] std::vector<HcUtils::ResourceType> operator+(std::vector<HcUtils::ResourceType> a,
                                                           const std::vector<HcUtils::ResourceType>& b);

}  // namespace GameTests
