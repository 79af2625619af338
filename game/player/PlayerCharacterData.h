#pragma once

// The saved player record, its two unlock marks, what the basket holds and what the scales owe. Marks carry one field
// that nothing reads, so that no component is empty; having the component is what counts.

#include <cstdint>

#include "kit/resources/ResourceType.h"

namespace Pomvale {

// Marks the single player record.
struct PlayerCharacterData {
    bool _ = false;
};

// Present on the player record: the watering can is unlocked.
struct HasCan {
    bool _ = false;
};

// Present on the player record: the fruit basket is unlocked.
struct HasBasket {
    bool _ = false;
};

// The money the scales still owed the player when the world was saved: the income on the counter,
// its coins not yet paid (flying or not) and the fruit on their way to the pan at their price. The
// next start pays it into the money. A record without it (a save from before it was kept) owes
// nothing.
struct UnpaidIncome {
    std::int64_t money = 0;
};

// One fruit in the basket: a buffer of these on the player record keeps the basket's fruit from
// the bottom one up. A record without the buffer (a save from before the basket was kept) holds an
// empty basket.
struct BasketFruit {
    HcUtils::ResourceType type = HcUtils::ResourceType::Default;
};

}  // namespace Pomvale
