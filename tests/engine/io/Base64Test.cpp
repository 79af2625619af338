#include "engine/io/Base64.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Engine::Base64;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(Base64, Rfc4648TestVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(ToBytes(c.plain)), c.encoded);
        auto decoded = Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, ToBytes(c.plain));
    }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // Both ends of the alphabet.
    EXPECT_EQ(Base64::Encode(Bytes{0xFB, 0xFF}), "+/8=");
    EXPECT_EQ(Base64::Encode(Bytes{0, 0, 0}), "AAAA");
    for (std::size_t length = 0; length <= all.size(); length += 1) {
        Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        auto decoded = Base64::Decode(Base64::Encode(part));
        ASSERT_TRUE(decoded.has_value()) << length;
        ASSERT_EQ(*decoded, part) << length;
    }
    // The 8 bytes of the double 1.0, least significant first.
    EXPECT_EQ(Base64::Encode(Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), "AAAAAAAA8D8=");
}

TEST(Base64, DecodeRejectsInvalidText) {
    const char* cases[] = {
        "Zg",            // length not a multiple of 4
        "Zm9vY",         // same
        "Zm9v\n",        // line break
        "Zm9v YmFy",     // whitespace
        " Zm9v",
        "Zm9v YmF",      // whitespace making the length right
        "Zm$v",          // outside the alphabet
        "Zm-v",          // URL-safe alphabet is not accepted
        "Zm_v",
        "Z===",          // too much padding
        "====",
        "Zg=a",          // padding in the middle
        "Zg==Zm9v",      // padding before the end
        "=m9v",
        "Zm9v\x80\x80\x80\x80",   // bytes above 0x7F (char may be signed)
    };
    for (const char* text : cases) {
        SCOPED_TRACE(testing::Message() << '"' << text << '"');
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
    std::string withNul("Zm9v\0AAA", 8);
    EXPECT_FALSE(Base64::Decode(withNul).has_value());
}
