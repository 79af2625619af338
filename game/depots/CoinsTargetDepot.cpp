/*
 * Pays for each coin as it lands, not at the end of the payout, and uses the end of the transfer
 * only to empty the depot.
 */
#include "game/depots/CoinsTargetDepot.h"

#include "engine/base/Log.h"
#include "game/PomvaleRoot.h"
#include "game/levels/PomvaleMoneyController.h"

namespace Pomvale {

void CoinsTargetDepot::Add(HcUtils::ResourceType kind) {
    // Nothing below looks at what the base step did, so the payment does not depend on room in the
    // depot.
    CoinsDepot::Add(kind);
    // Read through the root each time: a controller pointer is not kept across frames.
    PomvaleRoot* root = PomvaleRoot::instance();
    MoneyController = root != nullptr ? root->money : nullptr;
    if (MoneyController == nullptr) {
        // The flag is never cleared: 29 coins landing without a controller log one error, not 29.
        if (!missingMoneyLogged)
            Engine::Log::Error("CoinsTargetDepot: no money controller; a coin of %g is lost",
                               static_cast<double>(CoinValue()));
        missingMoneyLogged = true;
        return;
    }
    MoneyController->AddMoney(CoinValue(), true);
}

void CoinsTargetDepot::Start() {
    PomvaleRoot* root = PomvaleRoot::instance();
    MoneyController = root != nullptr ? root->money : nullptr;
    transferFinished = TransferFinished.Connect(this, [](CoinsTargetDepot& depot) { depot.SetAmount(0); });
}

}  // namespace Pomvale
