/*
 * Keeps a vector whose size is the room made so far, beside a separate count of the bytes written.
 * Each write asks Room for space, stores at the pointer it gets and then moves the count on;
 * TakeBytes cuts off the unused room and hands the vector over, so it comes last. The free
 * template at the end encodes one UTF-16 unit through whatever writer has a WriteUInt8.
 */
#pragma once

// Appends values to a byte vector in exactly the encoding of Engine::BinaryWriter (little-endian,
// strings after their unsigned LEB128 byte count), making room ahead and storing each value at
// once: the save's entity records go through it, hundreds of thousands of values per save. Not API.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/CopyBytes.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

class ByteSink final {
public:
    // Continues after the given bytes.
    explicit ByteSink(std::vector<std::uint8_t> start) : bytes(std::move(start)), used(bytes.size()) {}

    // Makes exactly the room asked for, without the doubling of Room. It changes the vector's
    // size, not just its capacity, since stores go straight into existing elements.
    void Reserve(std::size_t more) {
        if (bytes.size() < used + more) bytes.resize(used + more);
    }
    void WriteBool(bool value) { WriteUInt8(value ? 1 : 0); }
    void WriteUInt8(std::uint8_t value) {
        *Room(1) = value;
        ++used;
    }
    void WriteInt32(std::int32_t value) { Put(static_cast<std::uint32_t>(value)); }
    void WriteInt64(std::int64_t value) { Put(static_cast<std::uint64_t>(value)); }
    void WriteFloat(float value) { Put(std::bit_cast<std::uint32_t>(value)); }
    void WriteDouble(double value) { Put(std::bit_cast<std::uint64_t>(value)); }
    // Bytes as they are.
    void WriteBytes(const std::byte* data, std::size_t count) {
        Engine::CopyBytes(Room(count), data, count);
        used += count;
    }
    void WriteString(std::string_view utf8) {
        if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::length_error("ByteSink: string too long for its length prefix");
        }
        // Seven bits a byte, lowest first, with the top bit set while more follow: 300 is written
        // as 0xAC 0x02.
        auto rest = static_cast<std::uint32_t>(utf8.size());
        while (rest >= 0x80u) {
            WriteUInt8(static_cast<std::uint8_t>((rest & 0x7Fu) | 0x80u));
            rest >>= 7;
        }
        WriteUInt8(static_cast<std::uint8_t>(rest));
        // Asked for only after the prefix is written, since those writes may move the buffer.
        std::uint8_t* at = Room(utf8.size());
        std::copy(utf8.begin(), utf8.end(), reinterpret_cast<char*>(at));
        used += utf8.size();
    }

    // The count is not reset, so a write after this would land behind that many zero bytes.
    [[nodiscard]] std::vector<std::uint8_t> TakeBytes() {
        bytes.resize(used);
        return std::move(bytes);
    }

private:
    // The pointer holds only until the next call that grows the vector, and the caller must
    // advance used itself. With 100 bytes of room, 98 used and 4 wanted, the vector doubles to
    // 200; an empty one grows to the count, as doubling zero gives nothing.
    std::uint8_t* Room(std::size_t count) {
        if (used + count > bytes.size()) bytes.resize(std::max(bytes.size() * 2, used + count));
        return bytes.data() + used;
    }
    template <class U>
    void Put(U value) {
        std::uint8_t* at = Room(sizeof(U));
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &value, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        used += sizeof(U);
    }

    // Must stay declared before used, whose initialiser reads this vector's size.
    std::vector<std::uint8_t> bytes;
    std::size_t used;
};

// One UTF-16 unit as its UTF-8 bytes (1 to 3); a lone surrogate has none: ArgumentError.
template <class Writer>
void WriteUtf16Unit(Writer& writer, char16_t unit) {
    const auto code = static_cast<std::uint32_t>(unit);
    if (code >= 0xD800u && code <= 0xDFFFu) {
        throw ArgumentError("WritePrimitive: the character U+" + std::to_string(code) +
                            " is a lone surrogate and has no UTF-8 form");
    }
    if (code < 0x80u) {
        writer.WriteUInt8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800u) {
        writer.WriteUInt8(static_cast<std::uint8_t>(0xC0u | (code >> 6)));
        writer.WriteUInt8(static_cast<std::uint8_t>(0x80u | (code & 0x3Fu)));
    } else {
        // U+20AC becomes 0xE2 0x82 0xAC: the top 4 bits, then 6, then 6.
        writer.WriteUInt8(static_cast<std::uint8_t>(0xE0u | (code >> 12)));
        writer.WriteUInt8(static_cast<std::uint8_t>(0x80u | ((code >> 6) & 0x3Fu)));
        writer.WriteUInt8(static_cast<std::uint8_t>(0x80u | (code & 0x3Fu)));
    }
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
