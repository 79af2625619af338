#pragma once

// A coin: the unit the income counter pays out to the money counter.

#include "kit/resources/BaseResource.h"

namespace HcUtils {

class Coin final : public BaseResource {
public:
    [[nodiscard]] ResourceType Type() const override { return ResourceType::Coin; }
};

}  // namespace HcUtils
