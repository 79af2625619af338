/*
 * Builds option names such as "price_b" from test "price" and suffix "b"; the index overload
 * checks its range, then hands over to the other.
 */
#include "services/modules/ABTestsConfig.h"

#include "foundation/Errors.h"

namespace HalvernTools::ABTests {

std::string TestConfig::GetOptionName(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= options.size()) {
        throw IndexOutOfRangeError("TestConfig.GetOptionName: test '" + name + "' has no option " + std::to_string(i));
    }
    return GetOptionName(options[static_cast<std::size_t>(i)]);
}

std::string TestConfig::GetOptionName(const TestOptionConfig& option) const { return name + "_" + option.optionSuffix; }

}  // namespace HalvernTools::ABTests
