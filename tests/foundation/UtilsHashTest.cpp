/*
 * Fixes the 64-bit hashes of numbers, texts and sequences to known values, so any change to the
 * hashing steps is noticed. Numbers are chained through HashStep in argument order, while texts
 * are hashed over their UTF-16 units even when they arrive as UTF-8. The text tests therefore
 * compare the UTF-8 overloads with the u16string_view overload, using the engine's own converter
 * for generated input. Two checks at the end run at compile time.
 */
#include "foundation/UtilsHash.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/Utf16.h"

namespace {

using namespace HalvernTools;

// Equal numbers must hash alike whatever their type: int 1, true and the 64-bit 1 share one value,
// and int -1 is widened with its sign. An empty list of further values adds no step, so "1, 2, {}"
// equals "1, 2".
TEST(UtilsHash, NumberGoldens) {
    struct Case {
        const char* name;
        std::int64_t actual;
        std::int64_t expected;
    };
    // The hashes are computed inside the table because the overload is chosen by the argument's
    // type, which a common input field would erase.
    const Case cases[] = {
        {"long 0", Utils::ToHash(std::int64_t{0}), 1902642120175},
        {"long 1", Utils::ToHash(std::int64_t{1}), 1902642126300},
        {"long -1", Utils::ToHash(std::int64_t{-1}), 1902642122238},
        {"int 1", Utils::ToHash(1), 1902642126300},
        {"int -1", Utils::ToHash(-1), 1902642122238},
        {"true", Utils::ToHash(true), 1902642126300},
        {"false", Utils::ToHash(false), 1902642120175},
        {"1, 2", Utils::ToHash(std::int64_t{1}, std::int64_t{2}), 3872609604712005},
        // The last step wraps into the positive range.
        {"1, 2, 3", Utils::ToHash(std::int64_t{1}, std::int64_t{2}, std::int64_t{3}), 7981098701904078244},
        {"1, 2, {3}", Utils::ToHash(1, 2, {3}), 7981098701904078244},
        {"1, 2, {}", Utils::ToHash(1, 2, {}), 3872609604712005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// Builds the expected hash by adding the steps for 4 and 5 to the three-value hash, then asks for
// the same result from the vector form and from the plain argument form. The reversed tail must
// differ, since the order of the values is part of the hash.
TEST(UtilsHash, FurtherValuesAreStepsInOrder) {
    const std::vector<std::int64_t> rest = {3, 4, 5};
    const std::int64_t expected = Utils::detail::HashStep(
        Utils::detail::HashStep(Utils::ToHash(std::int64_t{1}, std::int64_t{2}, std::int64_t{3}), 4), 5);
    EXPECT_EQ(Utils::ToHash(1, 2, rest), expected);
    EXPECT_EQ(Utils::ToHash(1, 2, 3, 4, 5), expected);
    EXPECT_NE(Utils::ToHash(1, 2, 5, 4, 3), expected);
}

// The same text must give one hash as a literal, string, view, optional or UTF-16 text. A null
// pointer and an absent optional yield the bare start salt, while an empty text has its own value
// in the table.
TEST(UtilsHash, TextGoldens) {
    struct Case {
        const char* name;
        std::int64_t actual;
        std::int64_t expected;
    };
    const std::string abc = "abc";
    const std::optional<std::string> absent;
    // In overload resolution a pointer converts to bool more readily than to a string class, so
    // without an overload for const char* the literal rows would hash as true.
    const Case cases[] = {
        {"empty", Utils::ToHash(""), 371857150},
        {"a", Utils::ToHash("a"), 372029373},
        // A string literal must reach the text overload, never the bool one.
        {"abc literal", Utils::ToHash("abc"), 1099313834},
        {"abc string", Utils::ToHash(abc), 1099313834},
        {"abc view", Utils::ToHash(std::string_view(abc)), 1099313834},
        {"abc optional", Utils::ToHash(std::optional<std::string>(abc)), 1099313834},
        {"abc utf16", Utils::ToHash(u"abc"), 1099313834},
        {"null pointer", Utils::ToHash(static_cast<const char*>(nullptr)), Utils::startHashSalt},
        {"absent optional", Utils::ToHash(absent), Utils::startHashSalt},
        {"nullopt", Utils::ToHash(std::nullopt), Utils::startHashSalt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(UtilsHash, TextHashRunsOverUtf16Units) {
    // One unit at an odd position and a surrogate pair: the UTF-8 walk must see the same units.
    const char* const texts[] = {"\xC3\xA9t\xC3\xA9", "smile \xF0\x9F\x98\x80!", "\xE2\x82\xAC", "a\xF0\x9F\x98\x80"};
    // The emoji takes four bytes in UTF-8 but two units in UTF-16. After "smile " it fills units 6
    // and 7, and after "a" units 1 and 2, so the pair is tried from an even and from an odd
    // position.
    const std::u16string units[] = {u"\u00E9t\u00E9", u"smile \U0001F600!", u"\u20AC", u"a\U0001F600"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Utils::ToHash(texts[i]), Utils::ToHash(std::u16string_view(units[i])));
    }
    // Stays within 32 bits, sign-extended: a negative S gives a negative hash.
    for (const char* text : {"abc", "hello world", "\xC3\xA9t\xC3\xA9"}) {
        const std::int64_t h = Utils::ToHash(text);
        EXPECT_EQ(h, static_cast<std::int64_t>(static_cast<std::int32_t>(h)));
    }
}

TEST(UtilsHash, EveryChunkBoundaryMatchesTheUtf16Walk) {
    // The ASCII fast path takes eight bytes at a time: put a zero, a two-byte and a four-byte
    // character at every position of texts around that size.
    // Broken sequences too: they must decode to the same replacement units as the engine's.
    const std::string inserts[] = {std::string(1, '\0'), "\xC3\xA9",         "\xF0\x9F\x98\x80", "\xFF", "\xE0\x80\xAF",
                                   "\xED\xA0\x80",       "\xF4\x90\x80\x80", "\xE2\x82",         "\xC3"};
    // Lengths up to 34 cover four full blocks of eight bytes and a remainder.
    for (std::size_t length = 0; length <= 34; ++length) {
        std::string base;
        for (std::size_t i = 0; i < length; ++i) base += static_cast<char>('a' + i % 26);
        EXPECT_EQ(Utils::ToHash(base), Utils::ToHash(std::u16string_view(Engine::Utf16::FromUtf8(base))));
        // The last position equals the length, so the insert ends the text there. For the cut-off
        // sequences this means running out of input instead of meeting a letter.
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& insert : inserts) {
                const std::string text = base.substr(0, at) + insert + base.substr(at);
                SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " insert " << insert.size());
                EXPECT_EQ(Utils::ToHash(text), Utils::ToHash(std::u16string_view(Engine::Utf16::FromUtf8(text))));
            }
        }
    }
}

// The explicit lengths matter: a view made from the bare literal would already stop at the zero
// and test nothing. The zero sits once at an even and once at an odd position, and what follows it
// must not affect the hash.
TEST(UtilsHash, ZeroUnitEndsTheText) {
    EXPECT_EQ(Utils::ToHash(std::string_view("ab\0cd", 5)), Utils::ToHash("ab"));
    EXPECT_EQ(Utils::ToHash(std::string_view("a\0cd", 4)), Utils::ToHash("a"));
    EXPECT_EQ(Utils::ToHash(std::u16string_view(u"ab\0cd", 5)), Utils::ToHash("ab"));
}

// The callback supplies the number for each item, so the list holding 0 hashes as a single 5. An
// empty sequence leaves the start salt unchanged, and swapping two items must change the result.
TEST(UtilsHash, SequenceForm) {
    const std::vector<int> none;
    EXPECT_EQ(Utils::ToHash(none, [](int v) { return v; }), Utils::startHashSalt);
    const std::vector<int> one = {0};
    EXPECT_EQ(Utils::ToHash(one, [](int) { return 5; }), 7745219167345316);
    const std::vector<std::string> names = {"b", "a"};
    const std::vector<std::string> swapped = {"a", "b"};
    const auto byText = [](const std::string& s) { return Utils::ToHash(s); };
    EXPECT_NE(Utils::ToHash(names, byText), Utils::ToHash(swapped, byText));
}

// These stop the build if ToHash can no longer be evaluated at compile time. The values match the
// run-time goldens, here also for the pair passed as plain ints.
static_assert(Utils::ToHash(std::int64_t{0}) == 1902642120175);
static_assert(Utils::ToHash(1, 2) == 3872609604712005);

}  // namespace
