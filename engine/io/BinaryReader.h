#pragma once

// Reads the values BinaryWriter writes from a byte span the caller keeps alive (the reader only views it).
// Every read past the end throws EndOfStreamError, a string whose length prefix is longer than the bytes
// left included (checked before anything is allocated); a malformed length prefix (a LEB128 longer than
// 5 bytes or above INT32_MAX) throws FormatError. A failed read leaves the position where it was. Both
// derive from BinaryReadError, so a caller reading outside data (a save file) can catch the one type.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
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

// The bytes are there but do not form a valid value (a bad length prefix).
class FormatError final : public BinaryReadError {
public:
    explicit FormatError(const std::string& what) : BinaryReadError(what) {}
};

class BinaryReader final {
public:
    explicit BinaryReader(std::span<const std::uint8_t> data) noexcept : bytes(data) {}
    // The reader only views its bytes: a temporary buffer would be gone before the first read.
    explicit BinaryReader(std::vector<std::uint8_t>&&) = delete;

    [[nodiscard]] std::int8_t ReadInt8();
    [[nodiscard]] std::uint8_t ReadUInt8();
    [[nodiscard]] std::int16_t ReadInt16();
    [[nodiscard]] std::uint16_t ReadUInt16();
    [[nodiscard]] std::int32_t ReadInt32();
    [[nodiscard]] std::uint32_t ReadUInt32();
    [[nodiscard]] std::int64_t ReadInt64();
    [[nodiscard]] std::uint64_t ReadUInt64();
    [[nodiscard]] float ReadFloat();
    [[nodiscard]] double ReadDouble();
    [[nodiscard]] bool ReadBool();     // any non-zero byte is true
    [[nodiscard]] std::vector<std::uint8_t> ReadBytes(std::size_t count);   // EndOfStreamError if fewer are left
    // The UTF-8 bytes as they are (not validated); see Utf16 for decoding.
    [[nodiscard]] std::string ReadString();
    [[nodiscard]] std::int32_t Read7BitEncodedInt();

    [[nodiscard]] std::size_t Position() const noexcept { return position; }
    [[nodiscard]] std::size_t Remaining() const noexcept { return bytes.size() - position; }
    [[nodiscard]] std::size_t Length() const noexcept { return bytes.size(); }
    [[nodiscard]] bool AtEnd() const noexcept { return position == bytes.size(); }

private:
    std::uint64_t ReadLittleEndian(int byteCount, const char* what);
    void Require(std::size_t count, const char* what) const;

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace Engine
