#pragma once

// Appends values to a growing byte buffer in little-endian order, whatever the host's byte order.
// Strings are UTF-8 bytes after their byte count as an unsigned LEB128 (7 bits per byte, low group first,
// high bit set on every byte but the last). The reader is BinaryReader.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class BinaryWriter final {
public:
    BinaryWriter() = default;

    void WriteInt8(std::int8_t value);
    void WriteUInt8(std::uint8_t value);
    void WriteInt16(std::int16_t value);
    void WriteUInt16(std::uint16_t value);
    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteInt64(std::int64_t value);
    void WriteUInt64(std::uint64_t value);
    void WriteFloat(float value);     // the IEEE-754 bits, NaN payloads kept
    void WriteDouble(double value);
    void WriteBool(bool value);       // one byte, 1 or 0
    void WriteBytes(std::span<const std::uint8_t> bytes);   // as they are, no length
    // The length prefix (ULEB128 of the byte count), then the bytes. Texts longer than INT32_MAX bytes
    // cannot be read back and throw std::length_error here instead.
    void WriteString(std::string_view utf8);
    // The unsigned LEB128 form of a count in [0, INT32_MAX]; a negative value throws std::invalid_argument.
    void Write7BitEncodedInt(std::int32_t value);

    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const noexcept { return buffer; }
    [[nodiscard]] std::vector<std::uint8_t> TakeBytes() noexcept;   // moves the buffer out; the writer is empty
    [[nodiscard]] std::size_t Size() const noexcept { return buffer.size(); }
    void Clear() noexcept { buffer.clear(); }

private:
    void WriteLittleEndian(std::uint64_t value, int byteCount);

    std::vector<std::uint8_t> buffer;
};

}  // namespace Engine
