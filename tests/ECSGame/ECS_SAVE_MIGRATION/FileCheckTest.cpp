#include "ECSGame/ECS_SAVE_MIGRATION/detail/FileCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestTypes.h"

namespace {

using HalvernTools::ECSGame::DataMigration::detail::Crc32c;
using HalvernTools::ECSGame::DataMigration::detail::Crc32cByTables;

// Faults caught: a CRC-32C that differs from the standard one for some lengths (the tail after the
// last eight bytes, the three runs side by side and how they are joined, the edge where they
// start), so that a good file fails its check or another tool cannot verify one. The processor's
// way and the tables' way both give the bit-by-bit value for every length around those edges.
TEST(FileCheck, TheCrcIsTheStandardCrc32cForEveryLength) {
    std::vector<std::uint8_t> bytes(70000);
    std::uint32_t seed = 12345u;
    for (std::uint8_t& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 800; ++length) lengths.push_back(length);
    for (const std::size_t length : {1000u, 4095u, 4096u, 9119u, 65536u, 69999u}) lengths.push_back(length);
    int wrong = 0;
    for (const std::size_t length : lengths) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const std::uint32_t expected = SaveTest::ReferenceCrc32c(part);
        if (Crc32c(part) != expected || Crc32cByTables(part) != expected) {
            ADD_FAILURE() << "a CRC of " << length << " bytes differs from the bit-by-bit one";
            if (++wrong > 5) return;
        }
    }
}

}  // namespace
