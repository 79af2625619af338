/*
 * Holds the reads whose size is known only at run time, together with the code that raises the
 * reader's errors. Sizes are compared with Remaining() before anything is copied, and a read that
 * fails puts position back where it began. The copying reads are built on the viewing ones, so
 * both forms share one check.
 */
#include "engine/io/BinaryReader.h"

#include <cstdio>
#include <limits>

namespace Engine {

namespace {

[[noreturn]] void ThrowEndOfStreamAt(const char* what, std::size_t at, std::size_t needed, std::size_t left) {
    char message[192];
    std::snprintf(message, sizeof message, "BinaryReader: end of stream reading %s at byte %zu (%zu needed, %zu left)",
                  what, at, needed, left);
    throw EndOfStreamError(message);
}

}  // namespace

void BinaryReader::Require(std::size_t count, const char* what) const {
    if (count > Remaining()) ThrowEndOfStreamAt(what, position, count, Remaining());
}

void BinaryReader::ThrowEndOfStream(std::size_t needed, const char* what) const {
    ThrowEndOfStreamAt(what, position, needed, Remaining());
}

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    const std::span<const std::uint8_t> view = ReadSpan(count);
    return std::vector<std::uint8_t>(view.begin(), view.end());
}

std::string BinaryReader::ReadString() { return std::string(ReadStringView()); }

std::string_view BinaryReader::ReadStringView() {
    std::size_t start = position;
    // Never negative, so the cast cannot wrap to a huge length.
    auto length = static_cast<std::size_t>(Read7BitEncodedInt());
    if (length > Remaining()) {
        // Checked before allocating, so a corrupt prefix cannot ask for gigabytes.
        std::size_t left = Remaining();
        // The prefix is already consumed, so position must return to its first byte; left was
        // taken beforehand because Remaining() grows with this step.
        position = start;
        ThrowEndOfStreamAt("a string", start, length, left);
    }
    const std::string_view result(reinterpret_cast<const char*>(bytes.data() + position), length);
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
            ThrowEndOfStreamAt("a 7-bit encoded int", start, read + 1, read);
        }
        std::uint8_t byte = bytes[position++];
        // Low group first: AC 02 gives 0x2C + (2 << 7) = 300. Five groups can fill 35 bits, so a
        // 32-bit value would lose the top ones and slip past the range check below.
        value |= static_cast<std::uint64_t>(byte & 0x7Fu) << (7 * i);
        if ((byte & 0x80u) == 0) {
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                position = start;
                throw MalformedDataError("BinaryReader: 7-bit encoded int above the int32 range at byte " +
                                         std::to_string(start));
            }
            return static_cast<std::int32_t>(value);
        }
    }
    // Reached when the fifth byte still has its high bit set.
    position = start;
    throw MalformedDataError("BinaryReader: 7-bit encoded int longer than 5 bytes at byte " + std::to_string(start));
}

}  // namespace Engine
