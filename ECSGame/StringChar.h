#pragma once

#include <cstdint>

namespace HalvernTools::ECSGame {

// Buffer element holding one UTF-16 code unit of a text kept in the entity store; a text is a
// buffer of these on the entity that owns it, one element per unit, in order.
struct StringChar {
    std::int32_t charInt = 0;
};

}  // namespace HalvernTools::ECSGame
