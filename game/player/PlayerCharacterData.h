#pragma once

// The saved player record and its two unlock marks. Marks carry one field that nothing reads, so
// that no component is empty; having the component is what counts.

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

}  // namespace Pomvale
