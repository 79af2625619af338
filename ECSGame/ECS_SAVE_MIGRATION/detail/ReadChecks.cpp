#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"

#include <algorithm>
#include <string>

namespace HalvernTools::ECSGame::DataMigration::detail {

std::int32_t ReadCount(Engine::BinaryReader& reader, std::size_t minItemBytes, const char* what) {
    const std::size_t at = reader.Position();
    const std::int32_t count = reader.ReadInt32();
    if (count < 0) {
        throw Engine::FormatError("save file: negative count " + std::to_string(count) + " of " + what + " at byte " +
                                  std::to_string(at));
    }
    // A count below 2^31 times a structure's few bytes cannot overflow 64 bits.
    const std::uint64_t needed = static_cast<std::uint64_t>(count) * std::max<std::uint64_t>(minItemBytes, 1);
    if (needed > reader.Remaining()) {
        throw Engine::FormatError("save file: " + std::to_string(count) + " " + what + " at byte " + std::to_string(at) +
                                  " cannot fit in the " + std::to_string(reader.Remaining()) + " bytes left");
    }
    return count;
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
