/*
 * Pins the exact bytes that BinaryWriter produces, so that a change of the stored format fails
 * even if the reader changes along with it. Each table case runs one small write function on a new
 * writer and compares the whole buffer. The remaining tests cover a sequence of values, a string
 * long enough for a two-byte prefix, and a rejected count.
 */
#include "engine/io/BinaryWriter.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/BinaryReader.h"

using Engine::BinaryReader;
using Engine::BinaryWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(BinaryWriter, WritesLittleEndianGoldens) {
    struct Case {
        const char* name;
        void (*write)(BinaryWriter&);
        Bytes expected;
    };
    // Multi-byte numbers go lowest byte first. The 7-bit form also starts with the lowest group
    // and sets 0x80 while more follow: 300 is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC, then
    // 0x02.
    const Case cases[] = {
        {"int8 -1", [](BinaryWriter& w) { w.WriteInt8(-1); }, {0xFF}},
        {"uint16 0x1234", [](BinaryWriter& w) { w.WriteUInt16(0x1234); }, {0x34, 0x12}},
        {"int16 -2", [](BinaryWriter& w) { w.WriteInt16(-2); }, {0xFE, 0xFF}},
        {"int32 5", [](BinaryWriter& w) { w.WriteInt32(5); }, {0x05, 0x00, 0x00, 0x00}},
        {"int32 -1", [](BinaryWriter& w) { w.WriteInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"uint32 0xDEADBEEF", [](BinaryWriter& w) { w.WriteUInt32(0xDEADBEEFu); }, {0xEF, 0xBE, 0xAD, 0xDE}},
        {"int64 min",
         [](BinaryWriter& w) { w.WriteInt64(std::numeric_limits<std::int64_t>::min()); },
         {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {"uint64",
         [](BinaryWriter& w) { w.WriteUInt64(0x0102030405060708ull); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"float 1", [](BinaryWriter& w) { w.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double -1", [](BinaryWriter& w) { w.WriteDouble(-1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}},
        {"bools", [](BinaryWriter& w) { w.WriteBool(true), w.WriteBool(false); }, {0x01, 0x00}},
        {"7-bit 0", [](BinaryWriter& w) { w.Write7BitEncodedInt(0); }, {0x00}},
        {"7-bit 127", [](BinaryWriter& w) { w.Write7BitEncodedInt(127); }, {0x7F}},
        {"7-bit 128", [](BinaryWriter& w) { w.Write7BitEncodedInt(128); }, {0x80, 0x01}},
        {"7-bit 300", [](BinaryWriter& w) { w.Write7BitEncodedInt(300); }, {0xAC, 0x02}},
        {"7-bit int32 max",
         [](BinaryWriter& w) { w.Write7BitEncodedInt(std::numeric_limits<std::int32_t>::max()); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {"empty string", [](BinaryWriter& w) { w.WriteString(""); }, {0x00}},
        {"string abc", [](BinaryWriter& w) { w.WriteString("abc"); }, {0x03, 'a', 'b', 'c'}},
        // The prefix counts bytes, not characters: "é" is two UTF-8 bytes.
        {"string e-acute", [](BinaryWriter& w) { w.WriteString("\xC3\xA9"); }, {0x02, 0xC3, 0xA9}},
        {"raw bytes",
         [](BinaryWriter& w) {
             // No length is stored in front of raw bytes, unlike WriteString, so a reader has to
             // know the count from elsewhere.
             w.WriteBytes(Bytes{9, 8, 7});
         },
         {9, 8, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.Bytes(), c.expected);
    }
}

// The count and the two elements take four bytes each, with no padding or tags between them.
TEST(BinaryWriter, AListOfTwoIntsIsTwelveBytes) {
    BinaryWriter writer;
    writer.WriteInt32(2);
    writer.WriteInt32(5);
    writer.WriteInt32(-1);
    EXPECT_EQ(writer.Bytes(), (Bytes{2, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(BinaryWriter, LongStringPrefixAndRoundTrip) {
    std::string text(300, 'x');
    BinaryWriter writer;
    writer.WriteString(text);
    // Two prefix bytes plus 300 characters. This is an ASSERT because the lines below index into
    // the buffer.
    ASSERT_EQ(writer.Size(), 302u);
    EXPECT_EQ(writer.Bytes()[0], 0xAC);
    EXPECT_EQ(writer.Bytes()[1], 0x02);
    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadString(), text);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryWriter, NegativeSevenBitCountIsRejected) {
    BinaryWriter writer;
    EXPECT_THROW(writer.Write7BitEncodedInt(-1), std::invalid_argument);
    // The refusal must come before the first byte goes out, or a caller that catches the exception
    // would be left with a partly written stream.
    EXPECT_EQ(writer.Size(), 0u);
}
