#pragma once

// Values of the running build's saved types as they lie in the entity store's memory, read into
// and written from the save's forms by their layouts (StoreLayout.h). Not API.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ByteSink.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreLayout.h"
#include "engine/io/BinaryReader.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

// Aligned scratch memory for one value of any saved type.
class Scratch final {
public:
    std::byte* For(std::size_t bytes) {
        const std::size_t words = bytes / sizeof(std::max_align_t) + 1;
        if (memory.size() < words) memory.resize(words);
        return reinterpret_cast<std::byte*>(memory.data());
    }

private:
    std::vector<std::max_align_t> memory;
};

// The value at data as a field map of the layout's shape. ToolkitError "Cant unversion {value},
// type = {type}" for a field of a type the format has no form for.
[[nodiscard]] FieldMap FromRaw(const StructLayout& layout, const std::byte* data);
// The same value straight in the file's encoding, with the same error.
void WriteRaw(ByteSink& writer, const StructLayout& layout, const std::byte* data);

// --- Primitives ---

// Calls f with a value-initialised value of the C++ type that holds that kind (bool, std::uint8_t,
// char16_t, Decimal, double, float, std::int32_t, std::int64_t) and returns its result.
template <class F>
decltype(auto) VisitPrimitiveKind(PrimitiveKind kind, F&& f) {
    switch (kind) {
        case PrimitiveKind::Boolean: return f(bool{});
        case PrimitiveKind::Byte: return f(std::uint8_t{});
        case PrimitiveKind::Char: return f(char16_t{});
        case PrimitiveKind::Decimal: return f(Decimal{});
        case PrimitiveKind::Double: return f(double{});
        case PrimitiveKind::Single: return f(float{});
        case PrimitiveKind::Int32: return f(std::int32_t{});
        case PrimitiveKind::Int64: return f(std::int64_t{});
    }
    throw ArgumentError("save format: unknown primitive kind");
}

template <class T>
constexpr PrimitiveKind PrimitiveKindOf() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveKind::Boolean;
    if constexpr (std::is_same_v<T, std::uint8_t>) return PrimitiveKind::Byte;
    if constexpr (std::is_same_v<T, char16_t>) return PrimitiveKind::Char;
    if constexpr (std::is_same_v<T, Decimal>) return PrimitiveKind::Decimal;
    if constexpr (std::is_same_v<T, double>) return PrimitiveKind::Double;
    if constexpr (std::is_same_v<T, float>) return PrimitiveKind::Single;
    if constexpr (std::is_same_v<T, std::int32_t>) return PrimitiveKind::Int32;
    if constexpr (std::is_same_v<T, std::int64_t>) return PrimitiveKind::Int64;
}

// The bytes a primitive of that kind takes in the file, at the fewest and at the most: they differ
// only for a Char, one UTF-16 unit in one to three bytes of UTF-8.
struct EncodedSize {
    std::size_t fewest;
    std::size_t most;
};
[[nodiscard]] EncodedSize EncodedSizeOf(PrimitiveKind kind) noexcept;

// A System.Char: one UTF-16 unit as its UTF-8 bytes; a System.Decimal with valid flags. Other
// bytes throw Engine::MalformedDataError.
[[nodiscard]] char16_t ReadChar(Engine::BinaryReader& reader);
[[nodiscard]] Decimal ReadDecimal(Engine::BinaryReader& reader);

// A primitive of T's kind as the file holds it.
template <class T>
[[nodiscard]] T ReadPrimitiveAs(Engine::BinaryReader& reader) {
    if constexpr (std::is_same_v<T, bool>) return reader.ReadBool();
    if constexpr (std::is_same_v<T, std::uint8_t>) return reader.ReadUInt8();
    if constexpr (std::is_same_v<T, char16_t>) return ReadChar(reader);
    if constexpr (std::is_same_v<T, Decimal>) return ReadDecimal(reader);
    if constexpr (std::is_same_v<T, double>) return reader.ReadDouble();
    if constexpr (std::is_same_v<T, float>) return reader.ReadFloat();
    if constexpr (std::is_same_v<T, std::int32_t>) return reader.ReadInt32();
    if constexpr (std::is_same_v<T, std::int64_t>) return reader.ReadInt64();
}

// A saved primitive into a field of the target kind: the same kind, or a widening that keeps the
// value exactly (Byte to Int32, Int64, Single or Double; Int32 to Int64 or Double; Single to
// Double). False when neither applies; nothing is stored then. No field in memory holds a Decimal.
template <class T>
[[nodiscard]] bool StorePrimitive(PrimitiveKind target, T value, std::byte* at) {
    auto store = [at](auto converted) {
        std::memcpy(at, &converted, sizeof converted);
        return true;
    };
    if constexpr (std::is_same_v<T, Decimal>) {
        return false;
    } else {
        if (target == PrimitiveKindOf<T>()) return store(value);
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            switch (target) {
                case PrimitiveKind::Int32: return store(static_cast<std::int32_t>(value));
                case PrimitiveKind::Int64: return store(static_cast<std::int64_t>(value));
                case PrimitiveKind::Single: return store(static_cast<float>(value));
                case PrimitiveKind::Double: return store(static_cast<double>(value));
                default: return false;
            }
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            if (target == PrimitiveKind::Int64) return store(static_cast<std::int64_t>(value));
            if (target == PrimitiveKind::Double) return store(static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            if (target == PrimitiveKind::Double) return store(static_cast<double>(value));
        }
        return false;
    }
}
[[nodiscard]] bool StorePrimitive(PrimitiveKind target, const UnversionedValue& value, std::byte* at);
// A saved primitive as a value of the target kind, by the same rules; none when they do not apply.
// A Decimal, which the store cannot hold, comes back only as itself.
[[nodiscard]] std::optional<UnversionedValue> ConvertPrimitive(PrimitiveKind target, const UnversionedValue& value);
// Whether StorePrimitive stores a saved primitive of that kind into a field of the target kind.
[[nodiscard]] bool Converts(PrimitiveKind saved, PrimitiveKind target);

// The number of a saved enumeration text: a value name, or a number in decimal text. ToolkitError
// when the enumeration has no such name.
[[nodiscard]] std::int64_t EnumNumberOf(const EnumLayout& layout, std::string_view text);
// A saved enumeration text into the enumeration field. ToolkitError when the enumeration has no
// such name or the number does not fit.
void StoreEnum(const FieldLayout& field, std::string_view text, std::byte* at);

}  // namespace HalvernTools::ECSGame::DataMigration::detail
