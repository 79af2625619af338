#pragma once

// The seed store's saved stock records, one per seed kind: the kind's purchase level and which kind
// the record is. The kind marks hold true; SeedStoreStock lists the record in the store.

#include <cstdint>

namespace Pomvale {

// The seed kinds the store sells and the inventory lists; kind n grows plant kind n.
enum class InventoryItemType { Default = 0, AppleSeed = 1, LemonSeed = 2, CherrySeed = 3 };

// The purchase level of the record's kind: 1 at the start, one more per purchase.
struct InventoryStock {
    std::int32_t count = 0;
};

struct AppleSeedStock {
    bool active = false;
};

struct LemonSeedStock {
    bool active = false;
};

struct CherrySeedStock {
    bool active = false;
};

struct SeedStoreStock {
    bool _ = false;
};

}  // namespace Pomvale
