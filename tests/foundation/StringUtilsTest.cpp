/*
 * Checks the string helpers on UTF-8 text whose lengths and positions are counted in UTF-16 units.
 * The tests cover measuring and cutting, character classes, line search and line endings, number
 * and version parsing, code point escapes, edit distance and the clipboard. Non-ASCII text is
 * written as byte escapes, so that byte counts and unit counts visibly differ. Most tests need no
 * setup; only the clipboard one creates an engine.
 */
#include "foundation/StringUtils.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Errors.h"
#include "support/EngineFixture.h"

namespace {

using namespace HalvernTools;

TEST(StringUtils, NullSafeBasics) {
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(""));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(" "));
    // A missing string has length 0, so callers need no separate null check before measuring.
    EXPECT_EQ(StringUtils::LengthSafe(std::nullopt), 0);
    // Lengths count UTF-16 units: one for e-acute, two for an emoji.
    EXPECT_EQ(StringUtils::LengthSafe("\xC3\xA9\xF0\x9F\x98\x80"), 3);
    EXPECT_EQ(StringUtils::ToPrintable(std::nullopt), "NullOrEmpty");
    EXPECT_EQ(StringUtils::ToPrintable("", "-"), "-");
    EXPECT_EQ(StringUtils::ToPrintable("x"), "x");
    EXPECT_EQ(StringUtils::If("shown", true), "shown");
    EXPECT_EQ(StringUtils::If("shown", false), "");
}

TEST(StringUtils, ClampsCountUnits) {
    EXPECT_EQ(StringUtils::ClampLength("abcdef", 3), "abc");
    EXPECT_EQ(StringUtils::ClampLength("ab", 5), "ab");
    // Two units are e-acute and t, which take three bytes, so a cut by bytes would give a
    // different result.
    EXPECT_EQ(StringUtils::ClampLength("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    // Two units fit, but the emoji's pair is never split.
    EXPECT_EQ(StringUtils::ClampLength("a\xF0\x9F\x98\x80", 2), "a");
    EXPECT_EQ(StringUtils::ClampLength("a\xF0\x9F\x98\x80", 3), "a\xF0\x9F\x98\x80");
    // A negative limit is a caller's mistake and throws, while a limit beyond the end returns the
    // text whole.
    EXPECT_THROW(static_cast<void>(StringUtils::ClampLength("abc", -1)), ArgumentOutOfRangeError);
    // A broken sequence counts as one replacement unit, in the length and in the cut alike.
    const std::string broken = "a\xE2\x82z";
    // The two bytes E2 82 begin a three-byte sequence that z breaks off. They count as one unit,
    // so the length is 3. The cut keeps the original bytes and does not write a replacement
    // character.
    EXPECT_EQ(StringUtils::LengthSafe(broken), 3);
    EXPECT_EQ(StringUtils::ClampLength(broken, 2), "a\xE2\x82");
    EXPECT_EQ(StringUtils::ClampLength(broken, 3), broken);

    // A missing text stays missing here and does not turn into an empty one.
    EXPECT_EQ(StringUtils::WithMaxLength(std::nullopt, 3), std::nullopt);
    EXPECT_EQ(StringUtils::WithMaxLength("abcdef", 3), "abc");
    EXPECT_EQ(StringUtils::WithMaxLength("abc", 3), "abc");
    EXPECT_EQ(StringUtils::WithMaxLength("0123456789abcdef", 10), "0123456789");
}

TEST(StringUtils, GetCharSafe) {
    EXPECT_EQ(StringUtils::GetCharSafe("abc", 1), u'b');
    EXPECT_EQ(StringUtils::GetCharSafe("abc", 3), u'\0');
    EXPECT_EQ(StringUtils::GetCharSafe("abc", -1), u'\0');
    // The emoji fills positions 1 and 2 with its high and low surrogate, which moves z to position
    // 3.
    EXPECT_EQ(StringUtils::GetCharSafe("a\xF0\x9F\x98\x80z", 1), u'\xD83D');
    EXPECT_EQ(StringUtils::GetCharSafe("a\xF0\x9F\x98\x80z", 2), u'\xDE00');
    EXPECT_EQ(StringUtils::GetCharSafe("a\xF0\x9F\x98\x80z", 3), u'z');
}

TEST(StringUtils, CharacterCategories) {
    struct Case {
        char16_t ch;
        bool letter;
        bool digit;
    };
    // Classes follow Unicode and not ASCII: Cyrillic and Chinese characters are letters, and the
    // Arabic-Indic three is a digit. Superscript two is not a decimal digit, and half of a
    // surrogate pair is neither.
    const Case cases[] = {
        {u'a', true, false},      {u'Z', true, false},       {u'5', false, true},       {u'_', false, false},
        {u' ', false, false},     {u'\u00E9', true, false},  {u'\u0416', true, false},  {u'\u4E2D', true, false},
        {u'\u0663', false, true}, {u'\u00B2', false, false}, {u'\xD83D', false, false}, {u'!', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ch));
        EXPECT_EQ(StringUtils::IsLetter(c.ch), c.letter);
        EXPECT_EQ(StringUtils::IsDigit(c.ch), c.digit);
        EXPECT_EQ(StringUtils::IsLetterOrDigit(c.ch), c.letter || c.digit);
    }
}

TEST(StringUtils, DigitAndLetterCounts) {
    EXPECT_EQ(StringUtils::DigitsCount("a1b22"), 3);
    EXPECT_EQ(StringUtils::DigitsCount(std::nullopt), 0);
    // Only a and c count. E-acute is lower case in Unicode but is left out here, unlike in
    // IsLetter.
    EXPECT_EQ(StringUtils::LowerCaseLettersCount("aBc\xC3\xA9"), 2);
    EXPECT_TRUE(StringUtils::HasDigits("x9"));
    EXPECT_FALSE(StringUtils::HasDigits("xy"));
    EXPECT_EQ(StringUtils::RemoveDigits("Level12a3"), "Levela");
    EXPECT_EQ(StringUtils::RemoveDigits("none"), "none");
}

TEST(StringUtils, RepeatAndBuilder) {
    EXPECT_EQ(StringUtils::Repeat("ab", 3), "ababab");
    EXPECT_EQ(StringUtils::Repeat("ab", 0), "");
    // A negative count acts like zero and gives an empty string.
    EXPECT_EQ(StringUtils::Repeat("ab", -2), "");
    std::string& builder = StringUtils::InitStringBuilder();
    builder += "dirty";
    // Text left by an earlier user must not leak into the next one, so each call starts empty.
    // Take what is needed from the builder before calling again.
    EXPECT_EQ(StringUtils::InitStringBuilder(), "");
}

TEST(StringUtils, Count) {
    // Matches may overlap: the pair of line feeds is found at positions 0 and 1. In the same way
    // "aa" is found in "aaaa" at 0, 1 and 2.
    EXPECT_EQ(StringUtils::Count("\n\n\n", "\n\n"), 2);
    EXPECT_EQ(StringUtils::Count("", "\n"), 0);
    EXPECT_EQ(StringUtils::Count("abcabc", "bc"), 2);
    EXPECT_EQ(StringUtils::Count("aaaa", "aa"), 3);
    // An empty pattern counts once per character of the text, so two e-acutes give 2 and not their
    // 4 bytes.
    EXPECT_EQ(StringUtils::Count("abc", ""), 3);
    EXPECT_EQ(StringUtils::Count("\xC3\xA9\xC3\xA9", ""), 2);
}

TEST(StringUtils, Lines) {
    EXPECT_EQ(StringUtils::FirstLine("one\ntwo"), "one");
    EXPECT_EQ(StringUtils::FirstLine("single"), "single");
    // Positions: a 0, b 1, carriage return 2, line feed 3, c 4, d 5, line feed 6, e 7, f 8. Index
    // 4 is thus in "cd", 8 is the last valid index, and 9 throws.
    const std::string text = "ab\r\ncd\nef";
    EXPECT_EQ(StringUtils::GetLineWithCharInd(text, 4), "cd");
    // The carriage return before the line feed is not part of the returned line.
    EXPECT_EQ(StringUtils::GetLineWithCharInd(text, 0), "ab");
    EXPECT_EQ(StringUtils::GetLineWithCharInd(text, 8), "ef");
    // On a line feed itself the line is empty.
    EXPECT_EQ(StringUtils::GetLineWithCharInd(text, 6), "");
    // Index 0 is accepted for an empty text although no character stands there.
    EXPECT_EQ(StringUtils::GetLineWithCharInd("", 0), "");
    // Positions count UTF-16 units: the emoji takes two.
    EXPECT_EQ(StringUtils::GetLineWithCharInd("\xF0\x9F\x98\x80\nxy", 3), "xy");
    EXPECT_THROW(static_cast<void>(StringUtils::GetLineWithCharInd(text, 9)), ArgumentOutOfRangeError);
    EXPECT_THROW(static_cast<void>(StringUtils::GetLineWithCharInd(text, -1)), ArgumentOutOfRangeError);

    // No match gives no value, which callers can tell apart from an empty line.
    EXPECT_EQ(StringUtils::GetLineWith(text, "zz"), std::nullopt);
    EXPECT_EQ(StringUtils::GetLineWith(text, "d"), "cd");
    EXPECT_EQ(StringUtils::GetLineWith("key: 1\nother: 2\n", "other"), "other: 2");
}

TEST(StringUtils, ReplaceLineWith) {
    const std::string text = "a=1\nb=2\na=1\n";
    // The search text only picks the line; the whole line is replaced, and both copies of "a=1"
    // change.
    EXPECT_EQ(StringUtils::ReplaceLineWith(text, "a=", "a=3"), "a=3\nb=2\na=3\n");
    // The callable form receives the full line that was found, here "b=2", and its result takes
    // that line's place.
    EXPECT_EQ(StringUtils::ReplaceLineWith(text, "b", [](const std::string& line) { return line + "!"; }),
              "a=1\nb=2!\na=1\n");
    // A text that is not found throws, so a caller cannot mistake an unchanged result for a
    // replacement.
    EXPECT_THROW(static_cast<void>(StringUtils::ReplaceLineWith(text, "c", "x")), ArgumentError);
    // The text is found only on an empty line: nothing to replace by.
    EXPECT_THROW(static_cast<void>(StringUtils::ReplaceLineWith("a\n\nb", "\n\n", "x")), ArgumentError);
}

TEST(StringUtils, LineEndings) {
    // A line feed that already has its carriage return is not given a second one.
    EXPECT_EQ(StringUtils::ToCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
    // Extra carriage returns before a line feed collapse into one.
    EXPECT_EQ(StringUtils::ToCrLf("a\r\r\nb\n"), "a\r\nb\r\n");
    // Carriage returns are removed, not converted, so a lone one joins its neighbours: b and c
    // become "bc".
    EXPECT_EQ(StringUtils::ToLf("a\r\nb\rc\r"), "a\nbc");
    EXPECT_EQ(StringUtils::WithLineEndings("a\nb", "|"), "a|b");
    EXPECT_EQ(StringUtils::WithLineEndings("", "|"), "");
}

TEST(StringUtils, TryParse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Comma and point both mark decimals, so "1,000.5" has two marks and fails. Parentheses mean a
    // negative value and cannot be combined with a sign. Too large a number succeeds as infinity
    // and too small a one as 0. The currency sign's bytes stand in a literal apart from the 7,
    // because a hex escape would otherwise take that digit in as well.
    const Case cases[] = {
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {" -2 ", true, -2},
        {"(3)", true, -3},
        {"1e3", true, 1000},
        {"2-", true, -2},
        {"+4", true, 4},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1E-2", true, 0.01},
        {"\xC2\xA4"
         "7",
         true, 7},
        {"7\xC2\xA4", true, 7},
        {"\t8\n", true, 8},
        {"abc", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"1,000.5", false, 0},
        {"- 2", false, 0},
        {"(3", false, 0},
        {"(-3)", false, 0},
        {"1e", false, 0},
        {"1.2.3", false, 0},
        {"12a", false, 0},
        {"--1", false, 0},
        {"1e400", true, std::numeric_limits<double>::infinity()},
        {"-1e400", true, -std::numeric_limits<double>::infinity()},
        {"1e-400", true, 0},
        {"Infinity", true, std::numeric_limits<double>::infinity()},
        {" -infinity ", true, -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 99 shows that a failed parse writes 0 and does not leave the old value in
        // place.
        double value = 99;
        EXPECT_EQ(StringUtils::TryParse(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
        float single = 99;
        EXPECT_EQ(StringUtils::TryParse(c.text, single), c.ok);
        EXPECT_EQ(single, static_cast<float>(c.value));
    }
    double nan = 0;
    EXPECT_TRUE(StringUtils::TryParse("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    // The float overload rounds the text once, to the nearest float.
    float single = 0;
    EXPECT_TRUE(StringUtils::TryParse("0,1", single));
    EXPECT_EQ(single, 0.1f);
    // This lies just past the midpoint above the largest float, so it rounds to infinity, although
    // a double holds it easily.
    EXPECT_TRUE(StringUtils::TryParse("3.4028236e38", single));
    EXPECT_EQ(single, std::numeric_limits<float>::infinity());
    double precise = 0;
    // More digits than a double can hold must still round to the same double as 0.1.
    EXPECT_TRUE(StringUtils::TryParse("0.1000000000000000055511151231257827", precise));
    EXPECT_EQ(precise, 0.1);
    EXPECT_TRUE(StringUtils::TryParse("-0", precise));
    // Negative zero equals zero, so only the sign bit can show that the minus survived.
    EXPECT_TRUE(std::signbit(precise));
}

TEST(StringUtils, VersionGreaterEquals) {
    struct Case {
        const char* minVersion;
        const char* checked;
        bool expected;
    };
    // The result is true when the second version is at least the first. Parts compare as numbers,
    // so 1.10 is above 1.9. A checked version that runs out of parts fails, as 1.2 does against
    // 1.2.3. Text after a dash and spaces are ignored.
    const Case cases[] = {
        {"1.2", "1.2.3", true},         {"1.2.3", "1.2", false}, {"1.10", "1.9", false}, {"1.9", "1.10", true},
        {"2.0-preview.3", "2.0", true}, {"1.2", "1.2", true},    {"1.2", "2.0", true},   {"2.0", "1.9", false},
        {"1.0", "1.0-preview", true},   {" 1.2", "1. 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minVersion << " vs " << c.checked);
        EXPECT_EQ(StringUtils::VersionGreaterEquals(c.minVersion, c.checked), c.expected);
    }
}

TEST(StringUtils, VersionThatDoesNotParseFails) {
    // An empty part is not read as zero, and 99999999999 does not fit a 32-bit int. A bad part on
    // either side is enough to fail.
    const char* const bad[][2] = {{"1.a", "1.0"}, {"1.0", "1.b"}, {"1..2", "1.0.2"}, {"1.99999999999", "1.0"}};
    for (const auto& pair : bad) {
        SCOPED_TRACE(pair[0]);
        try {
            static_cast<void>(StringUtils::VersionGreaterEquals(pair[0], pair[1]));
            // Without this line, a call that returns normally would let the test pass.
            ADD_FAILURE() << "no failure";
        } catch (const ToolkitError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("cant parse verisons: ") + pair[0] + " or " + pair[1]);
        }
    }
    // A missing part of the checked version answers before any parsing.
    EXPECT_FALSE(StringUtils::VersionGreaterEquals("1.a", "1"));
}

TEST(StringUtils, WithUTF32Support) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The hex number ends at a space, a mark such as "!" or the end of the text. A single digit at
    // the very end, as in "0xA", is left as it is, while "0xAB" becomes the character U+00AB.
    const Case cases[] = {
        {"0x1F600!", "\xF0\x9F\x98\x80!"},
        {"Hi 0x1F600 and 0x1F600", "Hi \xF0\x9F\x98\x80 and \xF0\x9F\x98\x80"},
        {"a 0x41 b 0x1F44D", "a A b \xF0\x9F\x91\x8D"},
        {"ends in 0xA", "ends in 0xA"},
        {"0xAB", "\xC2\xAB"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtils::WithUTF32Support(c.text), c.expected);
    }
    EXPECT_THROW(static_cast<void>(StringUtils::WithUTF32Support("0xZZ")), FormatError);
    // A letter that is no hex digit does not end the number: it makes the whole escape invalid.
    EXPECT_THROW(static_cast<void>(StringUtils::WithUTF32Support("0x1Fg")), FormatError);
    // The last code point is 0x10FFFF and D800 is a surrogate, so neither value is a character.
    // The long number below overflows 32 bits and must report the same error, not wrap round.
    EXPECT_THROW(static_cast<void>(StringUtils::WithUTF32Support("0x110000")), ArgumentOutOfRangeError);
    EXPECT_THROW(static_cast<void>(StringUtils::WithUTF32Support("0xD800")), ArgumentOutOfRangeError);
    EXPECT_THROW(static_cast<void>(StringUtils::WithUTF32Support("0xFFFFFFFFFF")), ArgumentOutOfRangeError);
}

TEST(StringUtils, LevenshteinDistance) {
    struct Case {
        const char* s;
        const char* t;
        int expected;
    };
    // "flaw" to "lawn" drops f and adds n, which is 2. An emoji against nothing costs 2, one for
    // each UTF-16 unit. The last case keeps h, o, r and t of 23 characters: 18 deletions and one
    // substitution make 19.
    const Case cases[] = {
        {"flaw", "lawn", 2},
        {"", "abc", 3},
        {"abc", "", 3},
        {"", "", 0},
        {"kitten", "sitting", 3},
        {"same", "same", 0},
        {"\xC3\xA9", "e", 1},
        {"\xF0\x9F\x98\x80", "", 2},
        {"a much longer text here", "short", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " / " << c.t);
        EXPECT_EQ(StringUtils::LevenshteinDistance(c.s, c.t), c.expected);
    }
}

TEST(StringUtils, Clipboard) {
    TestSupport::EngineFixture engine;
    // Before any copy there is no value at all, whereas a copied empty string comes back as an
    // empty string.
    EXPECT_EQ(StringUtils::PasteFromClipboard(), std::nullopt);
    StringUtils::CopyToClipboard("line one\nline two");
    EXPECT_EQ(StringUtils::PasteFromClipboard(), "line one\nline two");
    StringUtils::CopyToClipboard("");
    EXPECT_EQ(StringUtils::PasteFromClipboard(), "");
}

}  // namespace
