#pragma once

// A water drop: the unit of the well, the watering can and the beds. Its jumps are shorter than
// the other kinds'.

#include "kit/resources/BaseResource.h"

namespace HcUtils {

class Water final : public BaseResource {
public:
    [[nodiscard]] ResourceType Type() const override { return ResourceType::Water; }
    [[nodiscard]] float JumpDuration() const override { return 0.5f; }
    [[nodiscard]] float JumpHeight() const override { return 0.5f; }
};

}  // namespace HcUtils
