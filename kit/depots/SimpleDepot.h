#pragma once

// A plain counter depot of one resource kind: a transfer fires units of that kind from its source
// point, whatever kind the caller asks for. Main thread only.

#include <memory>

#include "kit/depots/BaseDepot.h"

namespace HcUtils {

class SimpleDepot : public BaseDepot {
public:
    using BaseDepot::Transfer;

    ResourceType type = ResourceType::Default;   // set in the scene

    [[nodiscard]] ResourceType Type() const noexcept { return type; }
    // The common refusal, then GetTransferAmount(other) units of the depot's own kind.
    std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType requested) override;
    // Counts the unit, spends one and flies it from the source point.
    void TransferUnit(IDepot& other) override;
};

}  // namespace HcUtils
