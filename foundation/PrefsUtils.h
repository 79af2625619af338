#pragma once

// Player-preference values of kinds the store does not hold natively, under a text key:
// a double as the Base64 text of its 8 little-endian IEEE-754 bytes (1.0 is "AAAAAAAA8D8="), a
// flag as the int 1 or 0, an enumeration value as its name. Writes go straight to the store,
// which flushes on its own schedule. Main thread only.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace HalvernTools::PrefsUtils {

void SetDouble(const std::string& key, double val);
// defaultVal when the key is absent; a stored text that is not Base64 or holds fewer than 8
// bytes is a FormatError.
[[nodiscard]] double GetDouble(const std::string& key, double defaultVal = -1);
void SetBool(const std::string& key, bool value);
// The stored int compared with 1 (any other int reads as false); defaultValue when absent.
[[nodiscard]] bool GetBool(const std::string& key, bool defaultValue = false);

namespace detail {
// Stores the name of the value numbered number in a registered enumeration (the first one
// declared with that number), or the number as text when no name has it.
void SetEnumValue(const std::string& key, std::type_index enumType, std::int64_t number);
}  // namespace detail

// E must be registered in the type registry (otherwise the registry's EngineError).
template <class E>
    requires std::is_enum_v<E>
void SetEnum(const std::string& key, E value) {
    detail::SetEnumValue(key, typeid(E), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

}  // namespace HalvernTools::PrefsUtils
