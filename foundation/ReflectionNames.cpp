/*
 * Turns type records and value types into names for messages and descriptions, and checks text
 * that is to serve as an enumeration value or an identifier. Value types and C++ types are named
 * from their type record when there is one, otherwise by a fixed or fallback name, so an
 * unregistered type still gets an answer. ValueTypeName calls itself for the element of a list or
 * nullable.
 */
#include "foundation/ReflectionNames.h"

#include <charconv>
#include <system_error>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/detail/UnicodeCategories.h"
#include "foundation/detail/Utf16Units.h"

namespace HalvernTools::ReflectionUtils {

std::string GetName(const TypeInfo& type, bool fullName) { return fullName ? type.fullName : type.shortName; }

std::string FullNameInCode(const TypeInfo& type) {
    std::string name = type.fullName;
    for (char& c : name) {
        if (c == '+') c = '.';
    }
    return name;
}

std::string ValueTypeName(const Engine::ValueType& type, bool fullName, bool typeArguments) {
    using Engine::ValueKind;
    const auto system = [fullName](const char* name) {
        return fullName ? std::string("System.") + name : std::string(name);
    };
    const auto registered = [fullName, &system](const TypeInfo* info, const char* otherwise) {
        return info != nullptr ? (fullName ? info->fullName : info->shortName) : system(otherwise);
    };
    // Kinds with a fixed system name are settled here, so the switch handles only those whose name
    // depends on more than the kind.
    if (const char* name = Engine::TraitsOf(type.kind).systemName) return system(name);
    switch (type.kind) {
        case ValueKind::Enum: return registered(type.enumType, "Enum");
        case ValueKind::Struct: return registered(type.structType, "ValueType");
        case ValueKind::List:
            if (!fullName) return "List`1";
            if (!typeArguments) return "System.Collections.Generic.List`1";
            // The element is named in full, and a list without a known element type ends in "[]".
            return "System.Collections.Generic.List`1[" + (type.element ? ValueTypeName(*type.element, true) : "") +
                   "]";
        case ValueKind::ObjectRef:
        case ValueKind::Pointer: return registered(type.refType, "Object");
        case ValueKind::Custom: {
            const std::string name = type.custom ? type.custom->typeName : std::string("Object");
            const auto dot = name.rfind('.');
            return fullName || dot == std::string::npos ? name : name.substr(dot + 1);
        }
        case ValueKind::Nullable:
            return typeArguments && type.element ? ValueTypeName(*type.element, fullName) : system("Object");
        default: break;
    }
    return system("Object");
}

bool IsPrimitiveOrDecimal(const Engine::ValueType& type) { return Engine::IsPrimitiveKind(type.kind); }

bool IsStruct(const TypeInfo& type) { return type.kind == Engine::TypeKind::Struct; }

std::optional<std::int64_t> TryParseEnum(const std::string& text, const TypeInfo& enumType) {
    if (enumType.kind != Engine::TypeKind::Enum) return std::nullopt;
    if (const Engine::EnumValue* named = enumType.FindEnumValue(text)) return named->value;
    // A number counts only when it is one of the enumeration's values.
    const std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    // std::from_chars takes a leading minus but no plus, so one plus is skipped by hand. "+5" then
    // reads as 5, while "+" alone and "+-5" are refused here; without the test the latter would be
    // read as -5.
    if (start == text.size() || (start == 1 && (text[1] == '+' || text[1] == '-'))) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, value);
    // Both tests are needed: an overflow is reported through error, while trailing text as in "5x"
    // shows only in stop.
    if (error != std::errc() || stop != end) return std::nullopt;
    if (enumType.FindEnumValue(value) == nullptr) return std::nullopt;
    return value;
}

std::string ShortNameOf(const std::type_info& type) {
    if (const TypeInfo* info = Engine::TypeRegistry::Current().Find(type)) return info->shortName;
    std::string name = Engine::TypeNameOf(type);
    if (name.rfind("System.", 0) == 0) return name.substr(7);
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

// Letters and digits are those of Unicode (categories L* and Nd), checked per UTF-16 unit as the
// toolkit's text helpers do: a character beyond the basic plane is two surrogate units, and a
// surrogate is no letter. Broken UTF-8 decodes to U+FFFD, which is none either.
bool CanBeIdentifier(const std::string& text) {
    if (text.empty()) return false;
    for (std::size_t at = 0; at < text.size();) {
        const HalvernTools::detail::DecodedCodePoint decoded = HalvernTools::detail::DecodeUtf8At(text, at);
        // Taken before at moves on, so that only the first character is barred from being a digit:
        // "a1" passes and "1a" does not.
        const bool first = at == 0;
        at += decoded.length;
        if (decoded.value == U'_') continue;
        // This must precede the narrowing below, which keeps only the low 16 bits: U+1D400 would
        // become 0xD400, a Hangul syllable, and be accepted as a letter.
        if (decoded.value > 0xFFFF) return false;
        const auto unit = static_cast<char16_t>(decoded.value);
        if (HalvernTools::detail::IsUnicodeLetter(unit)) continue;
        if (!first && HalvernTools::detail::IsUnicodeDecimalDigit(unit)) continue;
        return false;
    }
    return true;
}

}  // namespace HalvernTools::ReflectionUtils
