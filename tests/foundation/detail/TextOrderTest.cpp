#include "foundation/detail/TextOrder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using HalvernTools::detail::CompareText;

TEST(TextOrder, LettersBeforeTheirCaseDigitsBeforeLettersBytesBeyondAsciiByCodePoint) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"apple", "Banana", -1},             // a byte order would put "B" first
        {"Banana", "banana", 1},             // the same letters: lower case first
        {"aB", "Ab", -1},                    // the first difference in case decides
        {"Item10", "Item2", -1},             // character by character, not by number
        {"_under", "0zero", -1},             // punctuation, then digits, then letters
        {"9", "a", -1},
        {"a b", "ab", -1},                   // a blank comes before a letter
        {"app", "apple", -1},                // a start of the other comes first
        {"App", "apple", -1},                // ... even when case differs
        {"zebra",
         "\xC3\xA9"
         "clair",
         -1},   // "é" comes after every ASCII letter
        {"\xC3\xA9", "\xC4\x80", -1},        // U+00E9 before U+0100
        {"\xE2\x82\xAC", "\xF0\x9F\x8D\x8E", -1},   // U+20AC before U+1F34E, by code point
        {"", "a", -1},
        {"", "", 0},
        {"Same", "Same", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(CompareText(c.a, c.b), c.expected);
        EXPECT_EQ(CompareText(c.b, c.a), -c.expected);
    }
}

TEST(TextOrder, IsAStrictWeakOrderWhereOnlyTheSameBytesAreEqual) {
    const std::vector<std::string> texts = {
        "",
        "a",
        "A",
        "b",
        "B",
        "ab",
        "aB",
        "Ab",
        "AB",
        "a b",
        "a_b",
        "a1",
        "a10",
        "a2",
        "_",
        "0",
        "9",
        "z",
        "Z",
        "\xC3\xA9",
        "e",
        "E",
        "\xC3\xA9t\xC3\xA9",
        "\x7F",
        "\x01",
        "a\x80",
        "a\xFF",
        "\xFF",
        "\xC0",
    };
    for (const std::string& a : texts) {
        EXPECT_EQ(CompareText(a, a), 0);
        for (const std::string& b : texts) {
            SCOPED_TRACE(testing::Message() << '"' << a << "\" vs \"" << b << '"');
            EXPECT_EQ(CompareText(a, b), -CompareText(b, a));
            if (a != b) {
                EXPECT_NE(CompareText(a, b), 0);
            }
            for (const std::string& c : texts) {
                if (CompareText(a, b) < 0 && CompareText(b, c) < 0) {
                    EXPECT_LT(CompareText(a, c), 0) << "through \"" << c << '"';
                }
            }
        }
    }
}

}  // namespace
