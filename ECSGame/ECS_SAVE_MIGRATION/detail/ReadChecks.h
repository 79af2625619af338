#pragma once

// Checks for reading a save file, which is outside input: every count is checked against the bytes
// left before anything is allocated for it. Not API.

#include <cstddef>
#include <cstdint>

#include "engine/io/BinaryReader.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

// Reads an int32 count of items that take at least minItemBytes each (at least 1 is assumed).
// Throws Engine::FormatError for a negative count or one that the bytes left cannot hold.
std::int32_t ReadCount(Engine::BinaryReader& reader, std::size_t minItemBytes, const char* what);

}  // namespace HalvernTools::ECSGame::DataMigration::detail
