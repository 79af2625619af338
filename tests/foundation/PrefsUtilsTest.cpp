/*
 * Stores doubles, flags and enumerations through PrefsUtils and reads the raw entries back through
 * PlayerPrefs. This fixes the stored form as well as the round trip, so a change of encoding that
 * would make existing entries unreadable fails here.
 */
#include "foundation/PrefsUtils.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/Registration.h"
#include "foundation/Errors.h"
#include "support/EngineFixture.h"

namespace {

using namespace HalvernTools;

// Two names share the value 5, which lets a test see which of them is written.
enum class Mode { Easy = 0, Hard = 5, AlsoHard = 5 };

class PrefsUtilsTest : public testing::Test {
protected:
    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            registry.Enum<Mode>("Mode", "Tests.Mode",
                                {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}, {"AlsoHard", Mode::AlsoHard}});
        };
        return options;
    }

    TestSupport::EngineFixture engine{Options()};
};

// The eight bytes are taken lowest first. 1.0 is 0x3FF0000000000000, so six zero bytes give
// "AAAAAAAA" and the closing F0 3F gives "8D8=".
TEST_F(PrefsUtilsTest, DoublesAreBase64OfTheirBytes) {
    struct Case {
        double value;
        const char* stored;
    };
    const Case cases[] = {
        {1.0, "AAAAAAAA8D8="},
        {-1.0, "AAAAAAAA8L8="},
        {0.0, "AAAAAAAAAAA="},
        {0.1, "mpmZmZmZuT8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PrefsUtils::SetDouble("d", c.value);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("d"), c.stored);
        EXPECT_EQ(PrefsUtils::GetDouble("d"), c.value);
    }
    PrefsUtils::SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(PrefsUtils::GetDouble("nan")));
    EXPECT_EQ(PrefsUtils::GetDouble("absent"), -1.0);
    EXPECT_EQ(PrefsUtils::GetDouble("absent", 2.5), 2.5);
}

TEST_F(PrefsUtilsTest, BrokenDoubleTextFails) {
    Engine::PlayerPrefs::SetString("notBase64", "###");
    EXPECT_THROW(static_cast<void>(PrefsUtils::GetDouble("notBase64")), FormatError);
    // Valid Base64, but it decodes to three bytes where a double needs eight.
    Engine::PlayerPrefs::SetString("short", "AAAA");
    EXPECT_THROW(static_cast<void>(PrefsUtils::GetDouble("short")), FormatError);
    Engine::PlayerPrefs::SetString("empty", "");
    EXPECT_THROW(static_cast<void>(PrefsUtils::GetDouble("empty")), FormatError);
}

TEST_F(PrefsUtilsTest, Flags) {
    PrefsUtils::SetBool("on", true);
    PrefsUtils::SetBool("off", false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("on"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("off"), 0);
    EXPECT_TRUE(PrefsUtils::GetBool("on"));
    // A stored 0 wins over the default of true; the default applies only when the key is absent.
    EXPECT_FALSE(PrefsUtils::GetBool("off", true));
    Engine::PlayerPrefs::SetInt("two", 2);
    // Only a stored 1 reads as true, so 2 counts as false and not as "nonzero".
    EXPECT_FALSE(PrefsUtils::GetBool("two"));
    EXPECT_TRUE(PrefsUtils::GetBool("absent", true));
    EXPECT_FALSE(PrefsUtils::GetBool("absent"));
}

TEST_F(PrefsUtilsTest, EnumerationsByName) {
    PrefsUtils::SetEnum("mode", Mode::Easy);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("mode"), "Easy");
    // The value alone cannot tell the two names apart, and the one registered first is written.
    PrefsUtils::SetEnum("mode", Mode::AlsoHard);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("mode"), "Hard");
    // A value without a registered name is written as its number.
    PrefsUtils::SetEnum("mode", static_cast<Mode>(9));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("mode"), "9");
}

}  // namespace
