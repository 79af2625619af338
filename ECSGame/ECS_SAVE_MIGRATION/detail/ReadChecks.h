#pragma once

// Checks for reading a save file, which is outside input: every count is checked against the bytes
// left before anything is allocated for it. Not API.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/io/BinaryReader.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

[[noreturn]] void ThrowBadCount(std::int32_t count, std::size_t at, std::size_t left, const char* what);

// Reads an int32 count of items that take at least minItemBytes each (at least 1 is assumed).
// Throws Engine::MalformedDataError for a negative count or one that the bytes left cannot hold.
inline std::int32_t ReadCount(Engine::BinaryReader& reader, std::size_t minItemBytes, const char* what) {
    const std::size_t at = reader.Position();
    const std::int32_t count = reader.ReadInt32();
    // A count below 2^31 times a structure's few bytes cannot overflow 64 bits.
    if (count < 0 ||
        static_cast<std::uint64_t>(count) * std::max<std::uint64_t>(minItemBytes, 1) > reader.Remaining()) {
        ThrowBadCount(count, at, reader.Remaining(), what);
    }
    return count;
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
