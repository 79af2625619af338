#include "ECSGame/ECS_SAVE_MIGRATION/detail/FileCheck.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace HalvernTools::ECSGame::DataMigration::detail {
namespace {

constexpr std::array<std::uint8_t, 8> mark = {'C', 'R', 'C', '-', '3', '2', 'C', '\n'};
static_assert(mark.size() + 4 == fileCheckBytes);

// Castagnoli's polynomial, reflected: bit 31 stands for x^0.
constexpr std::uint32_t polynomial = 0x82F63B78u;

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// Eight bytes a step: table k holds the remainder of a byte followed by k zero bytes.
constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? polynomial : 0u);
        tables[0][i] = crc;
    }
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (std::size_t k = 1; k < tables.size(); ++k) {
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
        }
    }
    return tables;
}

constexpr Tables tables = MakeTables();

std::uint32_t LittleEndian32(const std::uint8_t* at) noexcept {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The register after the bytes, from the register before (neither inverted).
std::uint32_t ByTables(std::uint32_t crc, const std::uint8_t* at, std::size_t left) noexcept {
    for (; left >= 8; at += 8, left -= 8) {
        const std::uint32_t low = crc ^ LittleEndian32(at);
        const std::uint32_t high = LittleEndian32(at + 4);
        crc = tables[7][low & 0xFFu] ^ tables[6][(low >> 8) & 0xFFu] ^ tables[5][(low >> 16) & 0xFFu] ^
              tables[4][low >> 24] ^ tables[3][high & 0xFFu] ^ tables[2][(high >> 8) & 0xFFu] ^
              tables[1][(high >> 16) & 0xFFu] ^ tables[0][high >> 24];
    }
    for (; left > 0; ++at, --left) crc = (crc >> 8) ^ tables[0][(crc ^ *at) & 0xFFu];
    return crc;
}

#if defined(__x86_64__)

// a times b modulo the polynomial, both reflected.
std::uint32_t MultiplyModPolynomial(std::uint32_t a, std::uint32_t b) noexcept {
    std::uint32_t product = 0;
    for (int bit = 0; bit < 32; ++bit, a <<= 1) {
        if ((a & 0x80000000u) != 0) product ^= b;
        b = (b >> 1) ^ ((b & 1u) != 0 ? polynomial : 0u);
    }
    return product;
}

// x to the power of 8 * count modulo the polynomial: a register times this is the register after
// count zero bytes.
std::uint32_t AfterZeroBytes(std::size_t count) noexcept {
    std::uint32_t result = 0x80000000u;   // x^0
    for (std::uint32_t power = 0x00800000u; count != 0; count >>= 1, power = MultiplyModPolynomial(power, power)) {
        if ((count & 1u) != 0) result = MultiplyModPolynomial(result, power);
    }
    return result;
}

std::uint64_t Load64(const std::uint8_t* at) noexcept {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);   // x86-64 is little-endian, as the CRC reads its bytes
    return value;
}

// As ByTables, with the instruction. An instruction waits for the one before in its run, so three
// runs over the three thirds of the bytes go side by side, and their registers are joined after:
// the register is linear in its start and the bytes, so a run's part in the whole is its register
// carried over the zero bytes of the thirds after it.
__attribute__((target("sse4.2"))) std::uint32_t ByInstruction(std::uint32_t crc, const std::uint8_t* at,
                                                              std::size_t left) noexcept {
    constexpr std::size_t sideBySideFrom = std::size_t{3} * 256;
    if (left >= sideBySideFrom) {
        const std::size_t third = left / 3 / 8 * 8;
        std::uint64_t first = crc;
        std::uint64_t second = 0;
        std::uint64_t last = 0;
        for (std::size_t i = 0; i < third; i += 8) {
            first = _mm_crc32_u64(first, Load64(at + i));
            second = _mm_crc32_u64(second, Load64(at + third + i));
            last = _mm_crc32_u64(last, Load64(at + 2 * third + i));
        }
        const std::uint32_t overAThird = AfterZeroBytes(third);
        crc = MultiplyModPolynomial(MultiplyModPolynomial(static_cast<std::uint32_t>(first), overAThird) ^
                                        static_cast<std::uint32_t>(second),
                                    overAThird) ^
              static_cast<std::uint32_t>(last);
        at += 3 * third;
        left -= 3 * third;
    }
    std::uint64_t wide = crc;
    for (; left >= 8; at += 8, left -= 8) wide = _mm_crc32_u64(wide, Load64(at));
    crc = static_cast<std::uint32_t>(wide);
    for (; left > 0; ++at, --left) crc = _mm_crc32_u8(crc, *at);
    return crc;
}

#endif

}  // namespace

std::uint32_t Crc32c(std::span<const std::uint8_t> bytes) noexcept {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("sse4.2")) return ~ByInstruction(0xFFFFFFFFu, bytes.data(), bytes.size());
#endif
    return Crc32cByTables(bytes);
}

std::uint32_t Crc32cByTables(std::span<const std::uint8_t> bytes) noexcept {
    return ~ByTables(0xFFFFFFFFu, bytes.data(), bytes.size());
}

void AppendFileCheck(std::vector<std::uint8_t>& bytes) {
    bytes.insert(bytes.end(), mark.begin(), mark.end());
    const std::uint32_t crc = Crc32c(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
}

std::span<const std::uint8_t> CheckedRecords(std::span<const std::uint8_t> file) {
    if (file.size() < fileCheckBytes) return file;
    const std::span<const std::uint8_t> check = file.last(fileCheckBytes);
    if (!std::equal(mark.begin(), mark.end(), check.begin())) return file;
    const std::size_t checked = file.size() - 4;
    if (Crc32c(file.first(checked)) != LittleEndian32(file.data() + checked)) {
        throw Engine::MalformedDataError("save file: the check at byte " +
                                         std::to_string(file.size() - fileCheckBytes) +
                                         " does not match the file's bytes, so they are damaged");
    }
    return file.first(file.size() - fileCheckBytes);
}

void ExpectEndOfRecords(const Engine::BinaryReader& reader) {
    if (reader.AtEnd()) return;
    throw Engine::MalformedDataError("save file: " + std::to_string(reader.Remaining()) +
                                     " bytes after the last entity record at byte " +
                                     std::to_string(reader.Position()));
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
