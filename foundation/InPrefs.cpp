/*
 * Converts enumeration values to preference text and back, trying names before numbers in both
 * directions.
 */
#include "foundation/InPrefs.h"

#include <charconv>

namespace HalvernTools::detail {

std::int64_t ParseEnumText(const Engine::TypeInfo& type, const std::string& text) {
    if (const Engine::EnumValue* named = type.FindEnumValue(text)) return named->value;
    std::int64_t number = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so "+5" needs its plus skipped.
    if (!text.empty() && *begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, number);
    // Requiring the end rejects "12a", where 12 was read; ec catches numbers beyond 64 bits.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        throw FormatError("Requested value '" + text + "' was not found in " + type.shortName + ".");
    }
    return number;
}

std::string EnumText(const Engine::TypeInfo& type, std::int64_t value) {
    if (const Engine::EnumValue* named = type.FindEnumValue(value)) return named->name;
    return std::to_string(value);
}

}  // namespace HalvernTools::detail
