#pragma once

// Number texts of the panel's editors. Parsing takes the whole text (blanks around it and one
// leading "+" allowed); formatting gives the shortest text that reads back to the same value, so
// showing a value and reading the shown text never changes it.

#include <cstdint>
#include <string>
#include <string_view>

namespace HalvernTools::DebugTools::detail {

[[nodiscard]] bool ParseWhole(std::string_view text, int& value);
[[nodiscard]] bool ParseWhole(std::string_view text, std::int64_t& value);
// A finite number with "." as the decimal separator.
[[nodiscard]] bool ParseNumber(std::string_view text, float& value);
[[nodiscard]] std::string FormatNumber(float value);
[[nodiscard]] std::string FormatNumber(double value);

}  // namespace HalvernTools::DebugTools::detail
