#pragma once

// An apple: the fruit of the apple tree.

#include "kit/resources/FruitResource.h"

namespace HcUtils {

class Apple final : public FruitResource {
public:
    [[nodiscard]] ResourceType Type() const override { return ResourceType::Apple; }
};

}  // namespace HcUtils
