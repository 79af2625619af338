#pragma once

// The saved player record, its two unlock marks and what the basket holds. Marks carry one field
// that nothing reads, so that no component is empty; having the component is what counts.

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

// One fruit in the basket: a buffer of these on the player record keeps the basket's fruit from
// the bottom one up. A record without the buffer (a save from before the basket was kept) holds an
// empty basket.
struct BasketFruit {
    HcUtils::ResourceType type = HcUtils::ResourceType::Default;
};

}  // namespace Pomvale
