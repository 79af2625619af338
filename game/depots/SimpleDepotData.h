#pragma once

#include <cstdint>

#include "kit/resources/ResourceType.h"

namespace Pomvale {

// The saved form of a depot on a record (the well, a bed, a tree): the kind held, the units held
// (hundredths for the well) and the capacity given when the record was made.
struct SimpleDepotData {
    HcUtils::ResourceType type = HcUtils::ResourceType::Default;
    std::int32_t Amount = 0;
    std::int32_t Capacity = 0;
};

}  // namespace Pomvale
