#include "engine/io/BinaryReader.h"

#include <bit>
#include <cstdio>
#include <limits>

namespace Engine {

namespace {

[[noreturn]] void ThrowEndOfStream(const char* what, std::size_t at, std::size_t needed, std::size_t left) {
    char message[192];
    std::snprintf(message, sizeof message, "BinaryReader: end of stream reading %s at byte %zu (%zu needed, %zu left)",
                  what, at, needed, left);
    throw EndOfStreamError(message);
}

}  // namespace

void BinaryReader::Require(std::size_t count, const char* what) const {
    if (count > Remaining()) ThrowEndOfStream(what, position, count, Remaining());
}

std::uint64_t BinaryReader::ReadLittleEndian(int byteCount, const char* what) {
    Require(static_cast<std::size_t>(byteCount), what);
    std::uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i) {
        value |= static_cast<std::uint64_t>(bytes[position + static_cast<std::size_t>(i)]) << (8 * i);
    }
    position += static_cast<std::size_t>(byteCount);
    return value;
}

std::int8_t BinaryReader::ReadInt8() { return static_cast<std::int8_t>(ReadLittleEndian(1, "an int8")); }
std::uint8_t BinaryReader::ReadUInt8() { return static_cast<std::uint8_t>(ReadLittleEndian(1, "a uint8")); }
std::int16_t BinaryReader::ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian(2, "an int16")); }
std::uint16_t BinaryReader::ReadUInt16() { return static_cast<std::uint16_t>(ReadLittleEndian(2, "a uint16")); }
std::int32_t BinaryReader::ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4, "an int32")); }
std::uint32_t BinaryReader::ReadUInt32() { return static_cast<std::uint32_t>(ReadLittleEndian(4, "a uint32")); }
std::int64_t BinaryReader::ReadInt64() { return static_cast<std::int64_t>(ReadLittleEndian(8, "an int64")); }
std::uint64_t BinaryReader::ReadUInt64() { return ReadLittleEndian(8, "a uint64"); }
float BinaryReader::ReadFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4, "a float")));
}
double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8, "a double")); }
bool BinaryReader::ReadBool() { return ReadLittleEndian(1, "a bool") != 0; }

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    Require(count, "bytes");
    auto first = bytes.begin() + static_cast<std::ptrdiff_t>(position);
    std::vector<std::uint8_t> result(first, first + static_cast<std::ptrdiff_t>(count));
    position += count;
    return result;
}

std::string BinaryReader::ReadString() {
    std::size_t start = position;
    auto length = static_cast<std::size_t>(Read7BitEncodedInt());
    if (length > Remaining()) {
        // Checked before allocating, so a corrupt prefix cannot ask for gigabytes.
        std::size_t left = Remaining();
        position = start;
        ThrowEndOfStream("a string", start, length, left);
    }
    std::string result;
    result.resize(length);
    for (std::size_t i = 0; i < length; ++i) result[i] = static_cast<char>(bytes[position + i]);
    position += length;
    return result;
}

std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::size_t start = position;
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (AtEnd()) {
            std::size_t read = position - start;
            position = start;
            ThrowEndOfStream("a 7-bit encoded int", start, read + 1, read);
        }
        std::uint8_t byte = bytes[position++];
        value |= static_cast<std::uint64_t>(byte & 0x7Fu) << (7 * i);
        if ((byte & 0x80u) == 0) {
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                position = start;
                throw FormatError("BinaryReader: 7-bit encoded int above the int32 range at byte " +
                                  std::to_string(start));
            }
            return static_cast<std::int32_t>(value);
        }
    }
    position = start;
    throw FormatError("BinaryReader: 7-bit encoded int longer than 5 bytes at byte " + std::to_string(start));
}

}  // namespace Engine
