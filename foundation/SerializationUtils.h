#pragma once

// The program's one binary list form and its byte <-> text form.
//
// A list is its item count as a signed 32-bit little-endian int, then the items in order, each
// written by the item itself or by a callback, with nothing between them: no end marker, no
// per-item length. Reading clears the target first; a negative count reads as an empty list; the
// count is never trusted for an allocation, so a huge count from a broken file ends in the
// reader's EndOfStreamError (the list keeps what was read so far). Texts are standard Base64.

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "foundation/Errors.h"

namespace HalvernTools {

// An item that writes itself to a binary writer and reads itself back (reading exactly what its
// Write wrote).
class IBinarySerializable {
public:
    virtual ~IBinarySerializable() = default;
    virtual void Write(Engine::BinaryWriter& writer) const = 0;
    virtual void Read(Engine::BinaryReader& reader) = 0;
};

namespace SerializationUtils {

template <class T>
concept BinarySerializable = std::derived_from<T, IBinarySerializable>;

namespace detail {

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

inline void WriteCount(std::size_t count, Engine::BinaryWriter& writer) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("WriteList: a list of more than 2147483647 items has no binary form");
    }
    writer.WriteInt32(static_cast<std::int32_t>(count));
}

}  // namespace detail

// --- Lists of self-writing items (values, or unique_ptrs to them; a null item is an ArgumentError)

template <class T>
    requires BinarySerializable<T>
void WriteList(const std::vector<T>& list, Engine::BinaryWriter& writer) {
    detail::WriteCount(list.size(), writer);
    for (const T& item : list) item.Write(writer);
}
template <class T>
    requires BinarySerializable<T>
void WriteList(const std::vector<std::unique_ptr<T>>& list, Engine::BinaryWriter& writer) {
    detail::WriteCount(list.size(), writer);
    for (const auto& item : list) {
        if (!item) throw ArgumentError("WriteList: the list holds a null item");
        item->Write(writer);
    }
}
template <class T>
    requires BinarySerializable<T> && std::default_initializable<T>
void ReadList(std::vector<T>& list, Engine::BinaryReader& reader) {
    list.clear();
    const std::int32_t count = reader.ReadInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        T item;
        item.Read(reader);
        list.push_back(std::move(item));
    }
}
template <class T>
    requires BinarySerializable<T> && std::default_initializable<T>
void ReadList(std::vector<std::unique_ptr<T>>& list, Engine::BinaryReader& reader) {
    list.clear();
    const std::int32_t count = reader.ReadInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<T>();
        item->Read(reader);
        list.push_back(std::move(item));
    }
}

// --- Lists with callbacks: serialize(item) writes the item to the same writer itself;
// deserialize() reads one item from the same reader and returns it.

template <class T, class S>
    requires std::invocable<S&, const T&>
void WriteList(const std::vector<T>& list, Engine::BinaryWriter& writer, S&& serialize) {
    detail::WriteCount(list.size(), writer);
    for (const T& item : list) serialize(item);
}
template <class T, class D>
    requires std::convertible_to<std::invoke_result_t<D&>, T>
void ReadList(std::vector<T>& list, Engine::BinaryReader& reader, D&& deserialize) {
    list.clear();
    const std::int32_t count = reader.ReadInt32();
    for (std::int32_t i = 0; i < count; ++i) list.push_back(deserialize());
}

// --- Bytes and text

// Base64 of the bytes; the empty text for no bytes.
[[nodiscard]] std::string EncodeToString(std::span<const std::uint8_t> encodedBytes);
// The bytes of a Base64 text; nullopt for an absent or empty text; FormatError for a text that
// is not Base64.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> DecodeFromString(std::optional<std::string_view> encodedString);

// --- Whole objects: an item's own binary form, and its Base64 text.

[[nodiscard]] std::vector<std::uint8_t> SerializeToByteArray(const IBinarySerializable& obj);
[[nodiscard]] std::string EncodeToString(const IBinarySerializable& val);
// The object read back from the first dataLength bytes (all for -1); ArgumentOutOfRangeError
// when dataLength is past the data.
template <class T>
    requires BinarySerializable<T> && std::default_initializable<T>
[[nodiscard]] T Deserialize(std::span<const std::uint8_t> data, int dataLength = -1) {
    if (dataLength < -1 || dataLength > static_cast<std::int64_t>(data.size())) {
        throw ArgumentOutOfRangeError("Deserialize: dataLength " + std::to_string(dataLength) + " is outside " +
                                      std::to_string(data.size()) + " bytes");
    }
    Engine::BinaryReader reader(dataLength == -1 ? data : data.first(static_cast<std::size_t>(dataLength)));
    T obj;
    obj.Read(reader);
    return obj;
}
// A default object for an absent or empty text.
template <class T>
    requires BinarySerializable<T> && std::default_initializable<T>
[[nodiscard]] T DecodeFromString(std::optional<std::string_view> encodedString) {
    const std::optional<std::vector<std::uint8_t>> bytes = DecodeFromString(encodedString);
    if (!bytes) return T{};
    return Deserialize<T>(*bytes);
}

}  // namespace SerializationUtils

}  // namespace HalvernTools
