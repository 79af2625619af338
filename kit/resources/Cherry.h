#pragma once

// A cherry: the fruit of the cherry tree.

#include "kit/resources/FruitResource.h"

namespace HcUtils {

class Cherry final : public FruitResource {
public:
    [[nodiscard]] ResourceType Type() const override { return ResourceType::Cherry; }
};

}  // namespace HcUtils
