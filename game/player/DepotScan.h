#pragma once

// The character's depot scan: each Scan finds the depot collider nearest to the character and
// starts a burst transfer between its can or basket and that depot (bed water, tree fruit,
// scales), told apart by their tags (GardenTags::traded). It keeps the pair of the transfer it
// started last; while that one runs, a scan whose chosen depot is not part of it interrupts it
// (once) and starts nothing, and a scan that finds no depot interrupts it (once). A basket brought
// to the scales goes onto them whole: scales within reach come first while the shown basket holds
// fruit, and a running sale is not interrupted, not by another depot nor by leaving the scales'
// reach (only a basket hidden meanwhile stops it, PlayerCharacter::ShowBasket). A tagged collider
// without its depot is logged once. Main thread.

#include <array>
#include <memory>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "kit/depots/IDepot.h"
#include "kit/depots/TransferPair.h"

namespace Pomvale {

class BasketDepot;
class WaterCanDepot;

class DepotScan {
public:
    static constexpr int bufferSize = 5;

    std::shared_ptr<HcUtils::TransferPair> transPair;   // of the transfer the scan started last

    // One scan around at, within ScanningRadius on GameSettings.depotMask; the can or the basket
    // may be missing, and a hidden basket takes part in nothing.
    void Scan(Engine::Vector3 at, WaterCanDepot* can, BasketDepot* basket);
    // Starts from's transfer to `to` when no transfer of the scan runs; otherwise interrupts the
    // running one unless it involves from or is a sale.
    void TryTransfer(HcUtils::IDepot& from, HcUtils::IDepot& to);
    // The depot of kind T on a tagged collider's object; logs once per object when there is none.
    template <class T>
    [[nodiscard]] T* DepotOn(Engine::GameObject& object) {
        T* depot = object.GetComponent<T>();
        if (depot == nullptr) ReportMissingDepot(object);
        return depot;
    }

private:
    // The running transfer is the basket's onto the scales.
    [[nodiscard]] bool SaleRunning() const;
    void InterruptUnlessASale();
    void ReportMissingDepot(Engine::GameObject& object);

    std::array<Engine::Handle<Engine::Collider>, bufferSize> buffer;
    Engine::Handle<Engine::GameObject> lastDepotlessObject;
};

}  // namespace Pomvale
