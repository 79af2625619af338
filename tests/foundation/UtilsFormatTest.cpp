/*
 * Pins the exact text the Utils formatting functions produce for amounts, money, durations,
 * percentages and collections. Several tests walk a local table of inputs and expected strings,
 * with SCOPED_TRACE naming the row so that a failure points at its input. ToString is checked
 * twice, first against fixed strings and then against a reference built on printf. The strings are
 * compared to the last character, so a change in rounding, suffix choice or exponent form shows up
 * here. The last test covers the pair of calls that hand out a string builder and take it back.
 */
#include "foundation/UtilsFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Errors.h"

namespace {

using namespace HalvernTools;

// Amounts under 10000 print as whole numbers; from there on a suffix is used and the decimals
// shrink as the whole part grows, as in 1.235M, 12.34K and 123.5K. Halves go to the even digit:
// 12345 is 12.345K and gives 12.34K, while 12355 is 12.355K and gives 12.36K.
TEST(UtilsFormat, ToStringWithSuffixes) {
    struct Case {
        double value;
        const char* expected;
    };
    // The suffix follows the raw amount, not the rounded one, so a result may reach the next step
    // and still keep its suffix: 999950 is 999.95K, which rounds to 1000K and not to 1M. Likewise
    // 9999.5 lies under 10000 and rounds to a plain 10000, while 10000 itself gives 10K. Finite
    // negative amounts get no suffix, as -99999 shows, and therefore run into the lower int limit.
    const Case cases[] = {
        {0, "0"},
        {0.5, "0"},
        {1.5, "2"},
        {2.5, "2"},
        {-1234.5, "-1234"},
        {-99999, "-99999"},
        {9999, "9999"},
        {9999.5, "10000"},
        {10000, "10K"},
        {12345, "12.34K"},
        {12355, "12.36K"},
        {15000, "15K"},
        {99999, "100K"},
        {123456, "123.5K"},
        {999950, "1000K"},
        {1000000, "1M"},
        {1234500, "1.234M"},
        {1234567, "1.235M"},
        {1500000, "1.5M"},
        {2500000000, "2.5B"},
        {999999999, "1000M"},
        {999999999999, "1000B"},
        {1e15, "1aa"},
        {1e36, "1ai"},
        {1e39, "1ak"},
        {1e48, "1TTTT"},
        {5.5e49, "55TTTT"},
        // Past the last suffix the label keeps "TTTT" and grows, rather than failing.
        {1e51, "1000TTTT"},
        {1.5e53, "150000TTTT"},
        {1e70, "1E+22TTTT"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+260TTTT"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        // Below the int range the amount saturates instead of overflowing.
        {-1e12, "-2147483648"},
        {-1e300, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(Utils::ToStringWithSuffixes(c.value), c.expected);
    }
}

// Money is the suffixed text behind a dollar sign, which a false second argument leaves out. 1e60
// is 1e12 times the 1e48 of the last suffix, and 1e12 is still short enough to be written out in
// digits.
TEST(UtilsFormat, ToShownMoney) {
    EXPECT_EQ(Utils::ToShownMoney(1500), "$1500");
    EXPECT_EQ(Utils::ToShownMoney(15000), "$15K");
    EXPECT_EQ(Utils::ToShownMoney(15000, false), "15K");
    EXPECT_EQ(Utils::ToShownMoney(1234567.0), "$1.235M");
    EXPECT_EQ(Utils::ToShownMoney(1e60), "$1000000000000TTTT");
    EXPECT_EQ(Utils::ToShownMoney(std::numeric_limits<double>::quiet_NaN()), "$NaN");
}

// Trailing zeros are dropped, and the exponent form starts where 15 significant digits no longer
// hold the whole part: 123456789012345 stays plain, while 1e15 becomes 1E+15. At the small end
// 0.0001 stays plain and 0.00001 turns into 1E-05.
TEST(UtilsFormat, ToStringRoundsHalfToEven) {
    struct Case {
        double amount;
        int decimals;
        const char* expected;
    };
    // Rounding acts on the scaled value: 2.675 times 100 comes out as 267.5 in double arithmetic,
    // the half goes to the even 268, and the text is 2.68, although the stored 2.675 lies slightly
    // below the decimal one. In the same way -1.25 scales to -12.5, goes to -12 and prints as
    // -1.2.
    const Case cases[] = {
        {1.0 / 3, 3, "0.333"}, {12.5, 0, "12"},           {13.5, 0, "14"},
        {2.675, 2, "2.68"},    {1234.5678, 2, "1234.57"}, {0.0, 2, "0"},
        {-1.25, 1, "-1.2"},    {1e16, 2, "1E+16"},        {123456789012345.0, 0, "123456789012345"},
        {1e15, 0, "1E+15"},    {0.0001, 4, "0.0001"},     {0.00001, 5, "1E-05"},
        {5, 15, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " to " << c.decimals);
        EXPECT_EQ(Utils::ToString(c.amount, c.decimals), c.expected);
    }
    // The float overload widens first: 0.1f is 0.100000001..., which rounds to 0.1.
    EXPECT_EQ(Utils::ToString(0.1f, 2), "0.1");
    EXPECT_EQ(Utils::ToString(std::numeric_limits<double>::infinity(), 2), "Infinity");
}

// Compares ToString with a plain reference over random amounts and then over chosen edge values,
// so that a faster or different way of formatting can't drift from the agreed text.
TEST(UtilsFormat, ToStringMatchesTheGeneralFormOfTheRoundedValue) {
    // The reference: round half to even at the decimal places, then printf's %.15G.
    const auto reference = [](double amount, int decimals) {
        double rounded = amount;
        // Doubles this large are already whole numbers, so from 1e16 up there is no fraction to
        // round, and scaling would only add error. Below that, nearbyint rounds halves to even
        // under the default rounding mode, which the reference relies on.
        if (std::fabs(amount) < 1e16)
            rounded = std::nearbyint(amount * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15G", rounded);
        return std::string(buffer);
    };
    // The fixed seed makes a failure repeatable with the same standard library. The exponents from
    // -8 to 18 reach both sides of the 1e16 rounding limit and of both switches to the exponent
    // form, and the places cover the whole accepted range from 0 to 15.
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 18);
    std::uniform_int_distribution<int> places(0, 15);
    for (int i = 0; i < 20000; ++i) {
        const double amount = mantissa(random) * std::pow(10.0, exponent(random));
        const int decimals = places(random);
        // Hexfloat shows the exact bits of the amount, so a failing value can be pasted back
        // without loss. ASSERT_EQ ends the test at the first mismatch instead of reporting
        // thousands.
        SCOPED_TRACE(testing::Message() << std::hexfloat << amount << " to " << decimals);
        ASSERT_EQ(Utils::ToString(amount, decimals), reference(amount, decimals));
    }
    // Values at the borders of the format. The negative zero keeps its sign, and -0.4 at 0 places
    // also rounds to -0. 1e15 - 0.5 is exactly representable and at 0 places rounds up to 1e15,
    // which needs the exponent form.
    for (const double amount : {0.0, -0.0, -0.4, 0.00005, 0.0001, 999999999999999.0, 1e15 - 0.5, 123.456}) {
        for (int decimals = 0; decimals <= 15; ++decimals) {
            SCOPED_TRACE(testing::Message() << amount << " to " << decimals);
            ASSERT_EQ(Utils::ToString(amount, decimals), reference(amount, decimals));
        }
    }
}

// The accepted places run from 0 to 15, so these are the nearest values outside on each side. The
// void cast marks the unused result as intended.
TEST(UtilsFormat, ToStringRejectsDecimalPlacesOutsideRange) {
    EXPECT_THROW(static_cast<void>(Utils::ToString(1.0, -1)), ArgumentOutOfRangeError);
    EXPECT_THROW(static_cast<void>(Utils::ToString(1.0, 16)), ArgumentOutOfRangeError);
}

// A month counts as 30 days and a year as 365, so 31622400 seconds, which is 366 days, splits into
// 1 year, 0 months and 1 day. Fractions of a second are cut off, not rounded: 59.9 shows 59.
TEST(UtilsFormat, ToShownTime) {
    struct Case {
        float seconds;
        const char* shortForm;
        const char* unitForm;
    };
    // The short form starts at the largest unit in use, shows at least minutes and seconds, and
    // doesn't pad. The unit form stops at a zero unit, so 3601 gives "1 h" without its second, and
    // with days it goes no further than hours: 90061 gives "1 d 1 h". The letter m stands for
    // minutes or months depending on its place. A negative time carries the sign on each nonzero
    // part, so -65 becomes -1 and -5.
    const Case cases[] = {
        {0, "0:0", "0 s"},
        {59.9f, "0:59", "59 s"},
        {60, "1:0", "1 m"},
        {61, "1:1", "1 m 1 s"},
        {3600, "1:0:0", "1 h"},
        {3660, "1:1:0", "1 h 1 m"},
        {3601, "1:0:1", "1 h"},
        {3661, "1:1:1", "1 h 1 m 1 s"},
        {86400, "1:0:0:0", "1 d"},
        {90061, "1:1:1:1", "1 d 1 h"},
        {2592000, "1:0:0:0:0", "1 m"},
        {2678400, "1:1:0:0:0", "1 m 1 d"},
        {31622400.0f, "1:0:1:0:0:0", "1 y"},
        {31536000.0f + 2592000.0f + 86400.0f, "1:1:1:0:0:0", "1 y 1 m 1 d"},
        {-5, "0:-5", "-5 s"},
        {-65, "-1:-5", "-1 m -5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds);
        EXPECT_EQ(Utils::ToShownTimeShort(c.seconds), c.shortForm);
        EXPECT_EQ(Utils::ToShownTime(c.seconds), c.unitForm);
    }
}

// The largest float holds about 1e31 years, far past what an int can take, and converting such a
// value directly would be undefined behaviour in C++. The split therefore has to stop at the int
// limit and turn NaN into zeros.
TEST(UtilsFormat, SplitTimeOfValuesPastTheIntRangeSaturates) {
    const Utils::TimeSplit huge = Utils::SplitTime(std::numeric_limits<float>::max());
    EXPECT_EQ(huge.years, std::numeric_limits<int>::max());
    const Utils::TimeSplit nan = Utils::SplitTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.years, 0);
    EXPECT_EQ(nan.seconds, 0);
    EXPECT_EQ(Utils::ToShownTime(std::numeric_limits<float>::quiet_NaN()), "0 s");
}

// The table stores finished texts instead of inputs, because a shared double field would send the
// float cases to the double overload and hide the difference between 29% and 28%. The percentage
// is cut toward zero: -0.015f is about -1.5 percent and shows -1%.
TEST(UtilsFormat, ToShownPercents) {
    struct Case {
        const char* name;
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        // Single precision rounds 28.99999... up to 29 before the truncation; double keeps it below.
        {"0.29f", Utils::ToShownPercents(0.29f), "29%"},
        {"0.29", Utils::ToShownPercents(0.29), "28%"},
        {"0.57", Utils::ToShownPercents(0.57), "56%"},
        {"1.0", Utils::ToShownPercents(1.0), "100%"},
        {"-0.015f", Utils::ToShownPercents(-0.015f), "-1%"},
        {"0f", Utils::ToShownPercents(0.0f), "0%"},
        {"NaN", Utils::ToShownPercents(std::numeric_limits<double>::quiet_NaN()), "0%"},
        {"1e30", Utils::ToShownPercents(1e30), "2147483647%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The optional arguments are, in order, the separator, the text for an empty result, the item
// limit, the item-to-text function and the filter. A limit of -1 means no limit, unlike -5, which
// prints one item. The empty text also appears when the filter rejects all the items, so it
// depends on what was printed and not on the size of the collection.
TEST(UtilsFormat, PrintCollection) {
    const std::vector<int> empty;
    const std::vector<int> items = {1, 2, 3};
    EXPECT_EQ(Utils::PrintCollection(empty), "NoItems");
    EXPECT_EQ(Utils::PrintCollection(items), "1, 2, 3");
    EXPECT_EQ(Utils::PrintCollection(items, "; "), "1; 2; 3");
    EXPECT_EQ(Utils::PrintCollection(items, ", ", "NoItems", 2), "1, 2");
    // The limit is tested after an item is printed, so zero or a negative prints one.
    EXPECT_EQ(Utils::PrintCollection(items, ", ", "NoItems", 0), "1");
    EXPECT_EQ(Utils::PrintCollection(items, ", ", "NoItems", -5), "1");
    EXPECT_EQ(Utils::PrintCollection(items, ", ", "none", -1, nullptr, [](const int&) { return false; }), "none");
    EXPECT_EQ(Utils::PrintCollection(items, ", ", "NoItems", -1, nullptr, [](const int& v) { return v != 2; }), "1, 3");
    EXPECT_EQ(Utils::PrintCollection(items, "", "NoItems", -1,
                                     [](const int& v) { return "<" + std::to_string(v) + ">"; }),
              "<1><2><3>");
}

// Null pointers and empty optionals print as empty text but keep their separator, so positions
// stay readable. A pointer to a number prints the number, and the unique_ptr list shows that items
// need not be copyable. Numbers take the short text of their own type: 0.1f gives 0.1, and the
// float 16777216 needs eight digits and switches to the exponent form.
TEST(UtilsFormat, PrintCollectionItemTexts) {
    const std::vector<std::string> texts = {"a", "", "c"};
    EXPECT_EQ(Utils::PrintCollection(texts), "a, , c");
    const std::vector<const char*> pointers = {"x", nullptr, "z"};
    EXPECT_EQ(Utils::PrintCollection(pointers), "x, , z");
    const std::vector<std::optional<int>> optionals = {1, std::nullopt, 3};
    EXPECT_EQ(Utils::PrintCollection(optionals), "1, , 3");
    const std::vector<bool> flags = {true, false};
    EXPECT_EQ(Utils::PrintCollection(flags), "True, False");
    const std::vector<double> doubles = {1.5, -2, 0.1, 1e20, 1e-7};
    EXPECT_EQ(Utils::PrintCollection(doubles), "1.5, -2, 0.1, 1E+20, 1E-07");
    const std::vector<float> floats = {0.1f, 16777216.0f, 1234567.0f};
    EXPECT_EQ(Utils::PrintCollection(floats), "0.1, 1.6777216E+07, 1234567");
    std::vector<std::unique_ptr<int>> owned;
    owned.push_back(std::make_unique<int>(4));
    owned.push_back(nullptr);
    EXPECT_EQ(Utils::PrintCollection(owned), "4, ");
}

// The inner call runs while the outer text is half built, so the two must not write into the same
// buffer. The empty row gets its "NoItems" from the default of the inner call.
TEST(UtilsFormat, PrintCollectionMayNestInsideItsCallback) {
    const std::vector<std::vector<int>> rows = {{1, 2}, {}, {3}};
    const std::string text = Utils::PrintCollection(rows, " | ", "NoItems", -1, [](const std::vector<int>& row) {
        return Utils::PrintCollection(row, "+");
    });
    EXPECT_EQ(text, "1+2 | NoItems | 3");
}

// Text left in a returned builder must not leak to the next caller. The builder is moved into
// ReturnPCSB, so it must not be used after that call.
TEST(UtilsFormat, BuildersAreReusedClean) {
    std::string builder = Utils::GetPCSB();
    builder = "left over";
    Utils::ReturnPCSB(std::move(builder));
    EXPECT_EQ(Utils::GetPCSB(), "");
}

}  // namespace
