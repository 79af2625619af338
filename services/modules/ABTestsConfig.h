#pragma once

// The A/B tests module's settings asset: tests with weighted options. The option choice itself is
// not part of this build; only option names work.

#include <string>
#include <vector>

#include "foundation/SettingsScriptable.h"

namespace HalvernTools::ABTests {

struct TestOptionConfig {
    std::string optionSuffix;
    int optionMass = 1;
};

struct TestConfig {
    std::string name;
    int disabledAlwaysEventInd = -1;
    std::vector<TestOptionConfig> options;

    [[nodiscard]] bool enabled() const noexcept { return disabledAlwaysEventInd == -1; }
    // name + "_" + the option's suffix. An index outside options is an IndexOutOfRangeError.
    [[nodiscard]] std::string GetOptionName(int i) const;
    [[nodiscard]] std::string GetOptionName(const TestOptionConfig& option) const;
};

class ABTestsConfig final : public SettingsScriptable<ABTestsConfig> {
public:
    std::vector<TestConfig> tests;
    bool showOnMainWindow = false;
};

}  // namespace HalvernTools::ABTests
