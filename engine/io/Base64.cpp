#include "engine/io/Base64.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace Engine {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Decoding tables, one per position in a block of four characters, holding the character's six bits
// already shifted into place. A character outside the alphabet sets bit 24, above the 24 data bits, so
// OR-ing a whole text's blocks together tells at the end whether any character was bad: no branch per
// character.
constexpr std::uint32_t invalid = 1u << 24;

constexpr std::array<std::uint32_t, 256> MakeDecodeTable(int shift) {
    std::array<std::uint32_t, 256> table{};
    for (auto& entry : table) entry = invalid;
    for (std::uint32_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i << shift;
    return table;
}

constexpr std::array<std::uint32_t, 256> decode0 = MakeDecodeTable(18);
constexpr std::array<std::uint32_t, 256> decode1 = MakeDecodeTable(12);
constexpr std::array<std::uint32_t, 256> decode2 = MakeDecodeTable(6);
constexpr std::array<std::uint32_t, 256> decode3 = MakeDecodeTable(0);

// Two output characters per 12 input bits: halves the lookups of the encoder's hot loop.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
    std::array<std::array<char, 2>, 4096> table{};
    for (std::size_t i = 0; i < 4096; ++i) table[i] = {alphabet[i >> 6], alphabet[i & 63]};
    return table;
}

constexpr std::array<std::array<char, 2>, 4096> pairTable = MakePairTable();

std::uint32_t Decoded(const std::array<std::uint32_t, 256>& table, char c) {
    return table[static_cast<unsigned char>(c)];
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    const std::size_t fullBlocks = bytes.size() / 3;
    const std::size_t tail = bytes.size() - fullBlocks * 3;
    std::string text((fullBlocks + (tail != 0 ? 1 : 0)) * 4, '=');
    const std::uint8_t* in = bytes.data();
    char* out = text.data();
    std::size_t i = 0;
    // Two blocks (6 bytes in, 8 characters out) per step, stored at once.
    for (; i + 2 <= fullBlocks; i += 2, in += 6, out += 8) {
        std::uint32_t first = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
        std::uint32_t second = (std::uint32_t{in[3]} << 16) | (std::uint32_t{in[4]} << 8) | in[5];
        char chunk[8];
        std::memcpy(chunk, pairTable[first >> 12].data(), 2);
        std::memcpy(chunk + 2, pairTable[first & 0xFFFu].data(), 2);
        std::memcpy(chunk + 4, pairTable[second >> 12].data(), 2);
        std::memcpy(chunk + 6, pairTable[second & 0xFFFu].data(), 2);
        std::memcpy(out, chunk, 8);
    }
    for (; i < fullBlocks; ++i, in += 3, out += 4) {
        std::uint32_t block = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
        std::memcpy(out, pairTable[block >> 12].data(), 2);
        std::memcpy(out + 2, pairTable[block & 0xFFFu].data(), 2);
    }
    if (tail == 1) {
        std::uint32_t block = std::uint32_t{in[0]} << 16;
        out[0] = alphabet[block >> 18];
        out[1] = alphabet[(block >> 12) & 63];
    } else if (tail == 2) {
        std::uint32_t block = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8);
        out[0] = alphabet[block >> 18];
        out[1] = alphabet[(block >> 12) & 63];
        out[2] = alphabet[(block >> 6) & 63];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    // Only the last block may carry padding: "xx==" or "xxx=".
    std::size_t padding = 0;
    if (text[text.size() - 1] == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t blocks = text.size() / 4;
    std::vector<std::uint8_t> bytes(blocks * 3 - padding);
    const char* in = text.data();
    std::uint8_t* out = bytes.data();
    std::uint32_t seen = 0;
    std::size_t i = 0;
    // Two blocks (8 characters in, 6 bytes out) per step, all but the last block.
    for (; i + 2 < blocks; i += 2, in += 8, out += 6) {
        std::uint32_t first =
            Decoded(decode0, in[0]) | Decoded(decode1, in[1]) | Decoded(decode2, in[2]) | Decoded(decode3, in[3]);
        std::uint32_t second =
            Decoded(decode0, in[4]) | Decoded(decode1, in[5]) | Decoded(decode2, in[6]) | Decoded(decode3, in[7]);
        seen |= first | second;
        std::uint8_t chunk[6] = {static_cast<std::uint8_t>(first >> 16), static_cast<std::uint8_t>(first >> 8),
                                 static_cast<std::uint8_t>(first),       static_cast<std::uint8_t>(second >> 16),
                                 static_cast<std::uint8_t>(second >> 8), static_cast<std::uint8_t>(second)};
        std::memcpy(out, chunk, 6);
    }
    for (; i + 1 < blocks; ++i, in += 4, out += 3) {
        std::uint32_t block =
            Decoded(decode0, in[0]) | Decoded(decode1, in[1]) | Decoded(decode2, in[2]) | Decoded(decode3, in[3]);
        seen |= block;
        out[0] = static_cast<std::uint8_t>(block >> 16);
        out[1] = static_cast<std::uint8_t>(block >> 8);
        out[2] = static_cast<std::uint8_t>(block);
    }
    // The last block: padding characters count as zero bits; a "=" anywhere else stays invalid.
    std::uint32_t block = Decoded(decode0, in[0]) | Decoded(decode1, in[1]) |
                          (padding == 2 ? 0u : Decoded(decode2, in[2])) | (padding >= 1 ? 0u : Decoded(decode3, in[3]));
    seen |= block;
    if ((seen & invalid) != 0) return std::nullopt;
    out[0] = static_cast<std::uint8_t>(block >> 16);
    if (padding < 2) out[1] = static_cast<std::uint8_t>(block >> 8);
    if (padding < 1) out[2] = static_cast<std::uint8_t>(block);
    return bytes;
}

}  // namespace Engine
