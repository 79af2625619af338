/*
 * Turns values into bytes at the end of one growing buffer. Multi-byte numbers are first made
 * unsigned, floating-point ones by their bit pattern, so a single shifting loop stores them all. A
 * string puts its byte count through the 7-bit encoder before its own bytes. TakeBytes hands over
 * what has accumulated.
 */
#include "engine/io/BinaryWriter.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Engine {

// Sends out the lowest byteCount bytes, least significant first: 0x1234 with a count of 2 becomes
// 34 12.
void BinaryWriter::WriteLittleEndian(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        buffer.push_back(static_cast<std::uint8_t>(value & 0xFFu));
        value >>= 8;
    }
}

void BinaryWriter::WriteInt8(std::int8_t value) { buffer.push_back(static_cast<std::uint8_t>(value)); }
void BinaryWriter::WriteUInt8(std::uint8_t value) { buffer.push_back(value); }
// A negative value keeps its two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
void BinaryWriter::WriteInt16(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
void BinaryWriter::WriteUInt16(std::uint16_t value) { WriteLittleEndian(value, 2); }
void BinaryWriter::WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
void BinaryWriter::WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }
void BinaryWriter::WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
void BinaryWriter::WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }
void BinaryWriter::WriteFloat(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
void BinaryWriter::WriteDouble(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }
void BinaryWriter::WriteBool(bool value) { buffer.push_back(value ? 1 : 0); }

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::WriteString(std::string_view utf8) {
    // Tested before the prefix is written, so a rejected string leaves the buffer unchanged and
    // the narrowing cast below cannot overflow.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("BinaryWriter: string too long for its length prefix");
    }
    Write7BitEncodedInt(static_cast<std::int32_t>(utf8.size()));
    for (char c : utf8) buffer.push_back(static_cast<std::uint8_t>(c));
}

void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
    if (value < 0) throw std::invalid_argument("BinaryWriter: a 7-bit encoded count cannot be negative");
    auto rest = static_cast<std::uint32_t>(value);
    // 300 leaves as AC 02. Zero skips the loop and still takes one byte, and INT32_MAX takes five,
    // the most the reader accepts.
    while (rest >= 0x80u) {
        buffer.push_back(static_cast<std::uint8_t>((rest & 0x7Fu) | 0x80u));
        rest >>= 7;
    }
    buffer.push_back(static_cast<std::uint8_t>(rest));
}

std::vector<std::uint8_t> BinaryWriter::TakeBytes() noexcept {
    std::vector<std::uint8_t> result = std::move(buffer);
    // The next write starts a fresh buffer at offset zero.
    buffer.clear();
    return result;
}

}  // namespace Engine
