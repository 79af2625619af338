#pragma once

// A lemon: the fruit of the lemon tree.

#include "kit/resources/FruitResource.h"

namespace HcUtils {

class Lemon final : public FruitResource {
public:
    [[nodiscard]] ResourceType Type() const override { return ResourceType::Lemon; }
};

}  // namespace HcUtils
