/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, the UTF-16 length computed from
 * UTF-8, and the decoding of a single sequence at a byte offset. Converting whole strings does not
 * fail on bad input but puts U+FFFD in its place, whereas DecodeUtf8At reports length 0.
 * LengthOfUtf8 has to agree with the size of what FromUtf8 returns, for broken text as well.
 */
#include "engine/io/Utf16.h"

#include <string>

#include <gtest/gtest.h>

using Engine::Utf16;

TEST(Utf16, ValidTextRoundTrips) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // The case with a NUL inside passes explicit lengths, because a string built from a bare
    // literal would end at the first NUL.
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "Pomvale 42", u"Pomvale 42"},
        {"two-byte", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"three-byte", "\xE2\x82\xAC \xE6\x97\xA5", u"\u20AC \u65E5"},
        {"outside the basic plane", "\xF0\x9F\x8D\x8E!", u"\U0001F34E!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8);
        // The length is in UTF-16 units, not characters: U+1F34E followed by '!' counts as 3.
        EXPECT_EQ(Utf16::LengthOfUtf8(c.utf8), c.utf16.size());
    }
    // An apple outside the basic plane is two UTF-16 units.
    EXPECT_EQ(Utf16::LengthOfUtf8("\xF0\x9F\x8D\x8E"), 2u);
}

TEST(Utf16, InvalidUtf8DecodesAsReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    // A cut sequence whose bytes were valid so far becomes one U+FFFD, as with E2 82. Bytes that
    // cannot form a valid start are replaced one by one, so ED A0 80 gives three. Some literals
    // are split because a hex escape swallows every hex digit after it: "\x80b" would be a single
    // escape.
    const Case cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"lead byte at the end", "a\xC3", u"a\uFFFD"},
        {"cut three-byte form",
         "\xE2\x82"
         "x",
         u"\uFFFDx"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F5 lead", "\xF5\x80", u"\uFFFD\uFFFD"},
        {"FF byte", "\xFF", u"\uFFFD"},
        {"cut four-byte form then ascii",
         "\xF0\x9F\x8D"
         "a",
         u"\uFFFDa"},
        {"two leads", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.expected);
        EXPECT_EQ(Utf16::LengthOfUtf8(c.utf8), c.expected.size());
    }
}

TEST(Utf16, UnpairedSurrogatesEncodeAsReplacement) {
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string expected;
    };
    const Case cases[] = {
        {"lone high", std::u16string{0xD83C, u'a'},
         "\xEF\xBF\xBD"
         "a"},
        {"lone high at the end", std::u16string{u'a', 0xD83C}, "a\xEF\xBF\xBD"},
        {"lone low", std::u16string{0xDF4E}, "\xEF\xBF\xBD"},
        {"reversed pair", std::u16string{0xDF4E, 0xD83C}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"valid pair", std::u16string{0xD83C, 0xDF4E}, "\xF0\x9F\x8D\x8E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.expected);
    }
}

// Faults caught: a broken sequence that decodes as U+FFFD taken for U+FFFD's own well-formed bytes
// (a four-byte form broken at its last byte takes three), and a sequence cut short, overlong or
// encoding a surrogate taken as a character of its bytes.
TEST(Utf16, DecodeUtf8AtFindsOnlyWellFormedSequences) {
    struct Case {
        const char* name;
        std::string utf8;
        // A byte offset, not a character index; it may point into the middle of a sequence, where
        // nothing is found.
        std::size_t at;
        char32_t code;
        std::size_t length;   // 0 (and code 0): none starts there
    };
    const Case cases[] = {
        {"ascii", "ab", 1, U'b', 1},
        {"two bytes", "a\xC3\xA9", 1, U'\u00E9', 2},
        {"U+FFFD itself", "\xEF\xBF\xBD", 0, U'\uFFFD', 3},
        {"four bytes", "\xF0\x9F\x8D\x8E", 0, U'\U0001F34E', 4},
        {"a continuation byte", "\xC3\xA9", 1, 0, 0},
        {"a four-byte form broken at its last byte", "\xF0\x9F\x8D!", 0, 0, 0},
        {"cut short at the end", "\xE2\x82", 0, 0, 0},
        {"overlong", "\xC0\xAF", 0, 0, 0},
        {"an encoded surrogate", "\xED\xA0\x80", 0, 0, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Utf8CodePoint decoded = Utf16::DecodeUtf8At(c.utf8, c.at);
        // The length tells success from failure: a genuine U+FFFD has length 3, while a broken
        // sequence has 0.
        EXPECT_EQ(decoded.length, c.length);
        EXPECT_EQ(decoded.code, c.code);
    }
}
