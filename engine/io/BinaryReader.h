#pragma once

// Reads the values BinaryWriter writes from a byte span the caller keeps alive (the reader only views it).
// Every read past the end throws EndOfStreamError, a string whose length prefix is longer than the bytes
// left included (checked before anything is allocated); a malformed length prefix (a LEB128 longer than
// 5 bytes or above INT32_MAX) throws MalformedDataError. A failed read leaves the position where it was. Both
// derive from BinaryReadError, so a caller reading outside data (a save file) can catch the one type.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class BinaryReadError : public std::runtime_error {
public:
    explicit BinaryReadError(const std::string& what) : std::runtime_error(what) {}
};

// The data ended before the value being read.
class EndOfStreamError final : public BinaryReadError {
public:
    explicit EndOfStreamError(const std::string& what) : BinaryReadError(what) {}
};

// The bytes are there but do not form a valid value (a bad length prefix). Not the toolkit's FormatError,
// which is for texts of the wrong form; this one is a BinaryReadError, caught with the other read failures.
class MalformedDataError final : public BinaryReadError {
public:
    explicit MalformedDataError(const std::string& what) : BinaryReadError(what) {}
};

class BinaryReader final {
public:
    explicit BinaryReader(std::span<const std::uint8_t> data) noexcept : bytes(data) {}
    // The reader only views its bytes: a temporary buffer would be gone before the first read.
    explicit BinaryReader(std::vector<std::uint8_t>&&) = delete;

    // Fixed-size values are read inline: a save file holds hundreds of thousands of them.
    [[nodiscard]] std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadLittleEndian<std::uint8_t>("an int8")); }
    [[nodiscard]] std::uint8_t ReadUInt8() { return ReadLittleEndian<std::uint8_t>("a uint8"); }
    [[nodiscard]] std::int16_t ReadInt16() {
        return static_cast<std::int16_t>(ReadLittleEndian<std::uint16_t>("an int16"));
    }
    [[nodiscard]] std::uint16_t ReadUInt16() { return ReadLittleEndian<std::uint16_t>("a uint16"); }
    [[nodiscard]] std::int32_t ReadInt32() {
        return static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>("an int32"));
    }
    [[nodiscard]] std::uint32_t ReadUInt32() { return ReadLittleEndian<std::uint32_t>("a uint32"); }
    [[nodiscard]] std::int64_t ReadInt64() {
        return static_cast<std::int64_t>(ReadLittleEndian<std::uint64_t>("an int64"));
    }
    [[nodiscard]] std::uint64_t ReadUInt64() { return ReadLittleEndian<std::uint64_t>("a uint64"); }
    [[nodiscard]] float ReadFloat() { return std::bit_cast<float>(ReadLittleEndian<std::uint32_t>("a float")); }
    [[nodiscard]] double ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>("a double")); }
    [[nodiscard]] bool ReadBool() {
        return ReadLittleEndian<std::uint8_t>("a bool") != 0;
    }   // any non-zero byte is true
    [[nodiscard]] std::vector<std::uint8_t> ReadBytes(std::size_t count);   // EndOfStreamError if fewer are left
    // The same bytes without a copy: a view of the reader's data, valid as long as the data.
    [[nodiscard]] std::span<const std::uint8_t> ReadSpan(std::size_t count) {
        if (count > Remaining()) ThrowEndOfStream(count, "bytes");
        const std::span<const std::uint8_t> result = bytes.subspan(position, count);
        position += count;
        return result;
    }
    // The UTF-8 bytes as they are (not validated); see Utf16 for decoding.
    [[nodiscard]] std::string ReadString();
    // The same bytes without a copy: a view of the reader's data, valid as long as the data.
    [[nodiscard]] std::string_view ReadStringView();
    [[nodiscard]] std::int32_t Read7BitEncodedInt();

    [[nodiscard]] std::size_t Position() const noexcept { return position; }
    [[nodiscard]] std::size_t Remaining() const noexcept { return bytes.size() - position; }
    [[nodiscard]] std::size_t Length() const noexcept { return bytes.size(); }
    [[nodiscard]] bool AtEnd() const noexcept { return position == bytes.size(); }

private:
    template <class U>
    U ReadLittleEndian(const char* what) {
        if (Remaining() < sizeof(U)) ThrowEndOfStream(sizeof(U), what);
        U value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes.data() + position, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i)
                value |= static_cast<U>(static_cast<U>(bytes[position + i]) << (8 * i));
        }
        position += sizeof(U);
        return value;
    }
    void Require(std::size_t count, const char* what) const;
    [[noreturn]] void ThrowEndOfStream(std::size_t needed, const char* what) const;

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace Engine
