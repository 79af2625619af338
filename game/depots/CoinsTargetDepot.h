#pragma once

// The coin depot under the money icon: every coin landing in it pays its CoinValue into the
// player's money (regular income), also when the depot is at its capacity; at the end of each
// payout (a transfer into it) its amount goes back to 0. Its capacity comes from the scene and
// must hold the most coins of one payout (29). Main thread only.

#include "engine/core/Event.h"
#include "kit/depots/CoinsDepot.h"

namespace Pomvale {

class PomvaleMoneyController;

class CoinsTargetDepot final : public HcUtils::CoinsDepot {
public:
    PomvaleMoneyController* MoneyController = nullptr;   // taken at start

    // The base Add, then CoinValue into the money controller.
    void Add(HcUtils::ResourceType kind) override;
    // Takes the money controller; follows its own TransferFinished.
    void Start() override;

private:
    bool missingMoneyLogged = false;
    Engine::Connection transferFinished;
};

}  // namespace Pomvale
