/*
 * Moves values between a struct's bytes in memory and the forms a save uses, guided by the
 * struct's layout. On the way out, FromRaw builds a field map and WriteRaw encodes straight into a
 * sink; both recurse into nested structs and turn enumerations into text. On the way in,
 * characters and decimals are checked as they are read, primitives are stored under the widening
 * rules of StorePrimitive, and enumeration text is resolved to a number and range-checked before
 * it is stored. Nothing is kept between calls.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/reflect/TypeInfo.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {
namespace {

// Copies the bytes instead of casting the pointer, so neither the alignment of the address nor the
// aliasing rules matter.
template <class T>
T Load(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template <class T>
void Store(std::byte* at, T value) {
    std::memcpy(at, &value, sizeof(T));
}

// Widens by the enumeration's own signedness: the single byte 0xFF gives -1 when signed and 255
// when not.
std::int64_t LoadEnum(const FieldLayout& field, const std::byte* at) {
    switch (field.enumBytes) {
        case 1: return field.enumSigned ? Load<std::int8_t>(at) : Load<std::uint8_t>(at);
        case 2: return field.enumSigned ? Load<std::int16_t>(at) : Load<std::uint16_t>(at);
        case 8: return Load<std::int64_t>(at);
        // Both arms are widened before the choice. Left as int32 and uint32, their common type
        // would be uint32 and -1 would come out as 4294967295.
        default: return field.enumSigned ? std::int64_t{Load<std::int32_t>(at)} : std::int64_t{Load<std::uint32_t>(at)};
    }
}

// The primitive of that kind at `at`; a decimal is never held in memory.
UnversionedValue LoadPrimitive(PrimitiveKind kind, const std::byte* at) {
    switch (kind) {
        case PrimitiveKind::Boolean: return Load<bool>(at);
        case PrimitiveKind::Byte: return Load<std::uint8_t>(at);
        case PrimitiveKind::Char: return Load<char16_t>(at);
        case PrimitiveKind::Double: return Load<double>(at);
        case PrimitiveKind::Single: return Load<float>(at);
        case PrimitiveKind::Int32: return Load<std::int32_t>(at);
        case PrimitiveKind::Int64: return Load<std::int64_t>(at);
        case PrimitiveKind::Decimal: break;
    }
    // Reached by a Decimal, and by a kind outside the enumerators, for which the switch has no
    // default.
    throw ToolkitError("Cant unversion a decimal in memory");
}

// The text of a whole number of the given size and signedness.
std::string WholeText(const std::byte* at, int bytes, bool isSigned) {
    // std::to_string takes the narrow types as int, so a byte of 65 gives the text 65 and not a
    // letter.
    switch (bytes) {
        case 1: return isSigned ? std::to_string(Load<std::int8_t>(at)) : std::to_string(Load<std::uint8_t>(at));
        case 2: return isSigned ? std::to_string(Load<std::int16_t>(at)) : std::to_string(Load<std::uint16_t>(at));
        case 4: return isSigned ? std::to_string(Load<std::int32_t>(at)) : std::to_string(Load<std::uint32_t>(at));
        default: return isSigned ? std::to_string(Load<std::int64_t>(at)) : std::to_string(Load<std::uint64_t>(at));
    }
}

// The text of a field value the save format has no form for, for the error that names it: the
// number itself for an integer the format lacks, else the field's type.
std::string UnsupportedText(const FieldLayout& field, const std::byte* at) {
    const Engine::ValueKindTraits& traits = Engine::TraitsOf(field.valueKind);
    return traits.whole ? WholeText(at, traits.bytes, traits.isSigned) : field.typeFullName;
}

}  // namespace

FieldMap FromRaw(const StructLayout& layout, const std::byte* data) {
    FieldMap map(layout.shape);
    map.Reserve(layout.fields.size());
    for (const FieldLayout& field : layout.fields) {
        // Offsets count from the start of the struct that holds the field, so the recursive call
        // for a nested struct passes this address as its new base.
        const std::byte* at = data + field.offset;
        switch (field.kind) {
            case FieldKind::Primitive: map.Append(LoadPrimitive(field.primitive, at)); break;
            case FieldKind::Enum: {
                const std::int64_t number = LoadEnum(field, at);
                // A number without a name is kept as decimal text, which EnumNumberOf can parse
                // again on loading.
                const std::string* name = field.enumLayout->NameOf(number);
                map.Append(name != nullptr ? *name : std::to_string(number));
                break;
            }
            case FieldKind::Struct: map.Append(FromRaw(*field.structLayout, at)); break;
            case FieldKind::Unsupported:
                throw ToolkitError("Cant unversion " + UnsupportedText(field, at) + ", type = " + field.typeFullName);
        }
    }
    return map;
}

// Fields are written as they are reached, so when one throws, the sink already holds those before
// it.
void WriteRaw(ByteSink& writer, const StructLayout& layout, const std::byte* data) {
    for (const WriteStep& step : layout.writeSteps) {
        // A step without a field is a run of bytes copied unchanged, so its memory must already
        // match the file's encoding byte for byte.
        if (step.field == nullptr) {
            writer.WriteBytes(data + step.offset, step.bytes);
            continue;
        }
        const FieldLayout& field = *step.field;
        const std::byte* at = data + field.offset;
        switch (field.kind) {
            case FieldKind::Primitive:
                switch (field.primitive) {
                    case PrimitiveKind::Boolean: writer.WriteBool(Load<bool>(at)); break;
                    case PrimitiveKind::Byte: writer.WriteUInt8(Load<std::uint8_t>(at)); break;
                    // Two bytes in memory become one to three in the file, so a Char cannot be
                    // part of a plain byte copy. A lone surrogate throws here, whereas FromRaw
                    // takes the unit unchecked.
                    case PrimitiveKind::Char: WriteUtf16Unit(writer, Load<char16_t>(at)); break;
                    case PrimitiveKind::Double: writer.WriteDouble(Load<double>(at)); break;
                    case PrimitiveKind::Single: writer.WriteFloat(Load<float>(at)); break;
                    case PrimitiveKind::Int32: writer.WriteInt32(Load<std::int32_t>(at)); break;
                    case PrimitiveKind::Int64: writer.WriteInt64(Load<std::int64_t>(at)); break;
                    case PrimitiveKind::Decimal: throw ToolkitError("Cant unversion a decimal in memory");
                }
                break;
            case FieldKind::Enum: {
                const std::int64_t number = LoadEnum(field, at);
                const std::string* name = field.enumLayout->NameOf(number);
                writer.WriteString(name != nullptr ? *name : std::to_string(number));
                break;
            }
            case FieldKind::Struct: WriteRaw(writer, *field.structLayout, at); break;
            case FieldKind::Unsupported:
                throw ToolkitError("Cant unversion " + UnsupportedText(field, at) + ", type = " + field.typeFullName);
        }
    }
}

bool StorePrimitive(PrimitiveKind target, const UnversionedValue& value, std::byte* at) {
    return std::visit(
        [target, at](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Boxed<FieldMap>>) {
                return false;
            } else {
                // The held type is now concrete, so this picks the template overload in the header
                // and does not call this function again.
                return StorePrimitive(target, held, at);
            }
        },
        value.storage());
}

std::optional<UnversionedValue> ConvertPrimitive(PrimitiveKind target, const UnversionedValue& value) {
    if (!value.IsPrimitive()) return std::nullopt;
    // Has to come before the store below, which refuses a Decimal even when the target is Decimal
    // too.
    if (value.primitiveKind() == target) return value;
    // Eight bytes are enough for each kind StorePrimitive accepts as a target. They are
    // uninitialised, so they may be loaded only after it has returned true.
    std::byte converted[sizeof(std::int64_t)];
    if (!StorePrimitive(target, value, converted)) return std::nullopt;
    return LoadPrimitive(target, converted);
}

std::int64_t EnumNumberOf(const EnumLayout& layout, std::string_view text) {
    // Names win over numbers; the text is parsed as a number only when no name matches.
    if (const std::optional<std::int64_t> named = layout.ValueOf(text)) return *named;
    std::string_view digits = text;
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The number must take up the whole text: 12abc stops at the a and is refused, as are empty
    // text and a number too large for 64 bits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw ToolkitError("Requested value '" + std::string(text) + "' was not found in " + layout.type->fullName);
    }
    return parsed;
}

// Tries a real store of a zero value, so the widening rules stay in StorePrimitive alone. This
// works because the result depends on the two kinds and not on the value: Byte to Int32 is true,
// Int32 to Single is false.
bool Converts(PrimitiveKind saved, PrimitiveKind target) {
    std::max_align_t room[2];   // holds a value of any primitive
    return VisitPrimitiveKind(saved, [target, &room](auto zero) {
        return StorePrimitive(target, zero, reinterpret_cast<std::byte*>(room));
    });
}

EncodedSize EncodedSizeOf(PrimitiveKind kind) noexcept {
    switch (kind) {
        // Four 32-bit integers, as ReadDecimal takes them.
        case PrimitiveKind::Decimal: return {16, 16};
        case PrimitiveKind::Double:
        case PrimitiveKind::Int64: return {8, 8};
        case PrimitiveKind::Single:
        case PrimitiveKind::Int32: return {4, 4};
        case PrimitiveKind::Char: return {1, 3};
        case PrimitiveKind::Boolean:
        case PrimitiveKind::Byte: return {1, 1};
    }
    return {1, 1};
}

char16_t ReadChar(Engine::BinaryReader& reader) {
    // Taken before the first read, so that the error names where the character starts and not
    // where decoding stopped.
    const std::size_t at = reader.Position();
    auto fail = [at]() -> char16_t {
        throw Engine::MalformedDataError("save file: the System.Char at byte " + std::to_string(at) +
                                         " is not one UTF-16 unit in UTF-8");
    };
    const std::uint32_t lead = reader.ReadUInt8();
    auto continuation = [&reader, &fail]() -> std::uint32_t {
        const std::uint32_t byte = reader.ReadUInt8();
        if ((byte & 0xC0u) != 0x80u) fail();
        return byte & 0x3Fu;
    };
    if (lead < 0x80u) return static_cast<char16_t>(lead);
    // Leads 0xC0 and 0xC1 are left out because they could only spell values below 0x80, which have
    // a one-byte form.
    if (lead >= 0xC2u && lead <= 0xDFu) return static_cast<char16_t>(((lead & 0x1Fu) << 6) | continuation());
    if (lead >= 0xE0u && lead <= 0xEFu) {
        // Read in a statement of its own, because the operands of | have no fixed order of
        // evaluation and two reads in one expression could swap the bytes.
        const std::uint32_t second = continuation();
        const std::uint32_t code = ((lead & 0x0Fu) << 12) | (second << 6) | continuation();
        // Refuses longer forms than needed and surrogates: 0xE0 0x9F 0xBF decodes to 0x7FF, which
        // fits two bytes, and 0xED 0xA0 0x80 to 0xD800.
        if (code < 0x800u || (code >= 0xD800u && code <= 0xDFFFu)) return fail();
        return static_cast<char16_t>(code);
    }
    // Left over are stray continuation bytes, 0xC0, 0xC1 and leads from 0xF0 up, whose four-byte
    // forms need more than one UTF-16 unit.
    return fail();
}

Decimal ReadDecimal(Engine::BinaryReader& reader) {
    const std::size_t at = reader.Position();
    Decimal number;
    // The order of these reads is the order in the file; flags come last and are checked once all
    // 16 bytes are consumed.
    number.lo = reader.ReadInt32();
    number.mid = reader.ReadInt32();
    number.hi = reader.ReadInt32();
    number.flags = reader.ReadInt32();
    if (!number.IsValid()) {
        throw Engine::MalformedDataError("save file: the System.Decimal at byte " + std::to_string(at) +
                                         " has invalid flags");
    }
    return number;
}

void StoreEnum(const FieldLayout& field, std::string_view text, std::byte* at) {
    const EnumLayout& layout = *field.enumLayout;
    const int bits = field.enumBytes * 8;
    const std::int64_t value = EnumNumberOf(layout, text);
    // One signed byte allows -128 to 127, one unsigned byte 0 to 255. Eight bytes are handled
    // apart because the shifts for 64 bits would not fit an int64.
    const bool fits = bits >= 64 ? (field.enumSigned || value >= 0)
                      : field.enumSigned
                          ? (value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << (bits - 1)))
                          : (value >= 0 && value < (std::int64_t{1} << bits));
    if (!fits) throw ToolkitError("Value " + std::string(text) + " is outside the range of " + layout.type->fullName);
    // The range check comes first, so a refused value leaves the field untouched. The unsigned
    // casts keep the low bits: -1 in one byte is stored as 0xFF, which LoadEnum reads back as -1
    // for a signed field.
    switch (field.enumBytes) {
        case 1: Store(at, static_cast<std::uint8_t>(value)); break;
        case 2: Store(at, static_cast<std::uint16_t>(value)); break;
        case 8: Store(at, value); break;
        default: Store(at, static_cast<std::uint32_t>(value)); break;
    }
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
