/*
 * Keeps doubles, booleans and enumeration values in the preferences store as text or integers. A
 * double travels as its 64 bits, split into 8 bytes and encoded as text, so no decimal rounding
 * occurs. SetDouble and GetDouble must keep the same byte order, or stored values come back wrong.
 */
#include "foundation/PrefsUtils.h"

#include <array>
#include <bit>
#include <optional>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/Errors.h"
#include "foundation/SerializationUtils.h"

namespace HalvernTools::PrefsUtils {

void SetDouble(const std::string& key, double val) {
    const auto bits = std::bit_cast<std::uint64_t>(val);
    std::array<std::uint8_t, 8> bytes{};
    // Shifting puts the lowest byte first on any machine: 1.0 has the bits 0x3FF0000000000000, so
    // bytes 6 and 7 are F0 and 3F.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Engine::PlayerPrefs::SetString(key, SerializationUtils::EncodeToString(bytes));
}

double GetDouble(const std::string& key, double defaultVal) {
    if (!Engine::PlayerPrefs::HasKey(key)) return defaultVal;
    const std::string text = Engine::PlayerPrefs::GetString(key);
    const std::optional<std::vector<std::uint8_t>> bytes = SerializationUtils::DecodeFromString(text);
    // Longer data passes, and only its first 8 bytes count.
    if (!bytes || bytes->size() < 8) {
        throw FormatError("GetDouble: the value under '" + key + "' does not hold the 8 bytes of a double");
    }
    std::uint64_t bits = 0;
    // Widening comes before the shift because a byte promoted to int cannot be shifted by up to 56
    // bits.
    for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

void SetBool(const std::string& key, bool value) { Engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool GetBool(const std::string& key, bool defaultValue) {
    // Only 1 reads as true; a stored 2 gives false.
    return Engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

namespace detail {

void SetEnumValue(const std::string& key, std::type_index enumType, std::int64_t number) {
    for (const Engine::EnumValue& value : Engine::TypeRegistry::Current().Get(enumType).enumValues) {
        // When two names share a number, the first listed is stored.
        if (value.value == number) {
            Engine::PlayerPrefs::SetString(key, value.name);
            return;
        }
    }
    Engine::PlayerPrefs::SetString(key, std::to_string(number));
}

}  // namespace detail

}  // namespace HalvernTools::PrefsUtils
