/*
 * Feeds byte buffers, some built by a BinaryWriter and some spelled out as literals, through a
 * BinaryReader and checks the values, the errors and the position that result. The stream holds no
 * type information, so values come back correctly only when they are read in the order and with
 * the widths they were written. Failed reads must be atomic: the exception type tells short data
 * from a malformed length, and the position stays where the read began.
 */
#include "engine/io/BinaryReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/BinaryWriter.h"

using Engine::BinaryReader;
using Engine::BinaryReadError;
using Engine::BinaryWriter;
using Engine::EndOfStreamError;
using Engine::MalformedDataError;
using Bytes = std::vector<std::uint8_t>;

TEST(BinaryReader, ReadsBackEverythingTheWriterWrote) {
    BinaryWriter w;
    w.WriteInt8(-100);
    w.WriteUInt8(200);
    w.WriteInt16(-30000);
    w.WriteUInt16(60000);
    w.WriteInt32(std::numeric_limits<std::int32_t>::min());
    w.WriteUInt32(4000000000u);
    w.WriteInt64(-1234567890123456789ll);
    w.WriteUInt64(18000000000000000000ull);
    w.WriteFloat(-0.0f);
    w.WriteFloat(std::numeric_limits<float>::infinity());
    w.WriteDouble(3.141592653589793);
    w.WriteBool(true);
    w.WriteString("h\xC3\xA9llo \xF0\x9F\x8C\xB1");
    w.WriteString("");
    w.Write7BitEncodedInt(123456789);

    // The reads mirror the writes one for one; a swapped pair or a wrong width would shift every
    // value after it.
    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadInt8(), -100);
    EXPECT_EQ(r.ReadUInt8(), 200);
    EXPECT_EQ(r.ReadInt16(), -30000);
    EXPECT_EQ(r.ReadUInt16(), 60000);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.ReadUInt32(), 4000000000u);
    EXPECT_EQ(r.ReadInt64(), -1234567890123456789ll);
    EXPECT_EQ(r.ReadUInt64(), 18000000000000000000ull);
    float negativeZero = r.ReadFloat();
    // -0.0f compares equal to 0.0f, so this check alone would pass with the sign bit lost; signbit
    // catches that.
    EXPECT_EQ(negativeZero, 0.0f);
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(r.ReadFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(r.ReadDouble(), 3.141592653589793);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadString(), "h\xC3\xA9llo \xF0\x9F\x8C\xB1");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Read7BitEncodedInt(), 123456789);
    EXPECT_TRUE(r.AtEnd());
    // The position counts consumed bytes, so equality with the writer's size shows that nothing
    // was skipped.
    EXPECT_EQ(r.Position(), w.Size());
}

TEST(BinaryReader, ReadingPastTheEndThrowsAndKeepsThePosition) {
    struct Case {
        const char* name;
        Bytes data;
        void (*read)(BinaryReader&);
    };
    const Case cases[] = {
        {"int32 from 3 bytes", {1, 2, 3}, [](BinaryReader& r) { (void)r.ReadInt32(); }},
        {"int64 from 7 bytes", {1, 2, 3, 4, 5, 6, 7}, [](BinaryReader& r) { (void)r.ReadInt64(); }},
        {"byte from nothing", {}, [](BinaryReader& r) { (void)r.ReadUInt8(); }},
        {"bool from nothing", {}, [](BinaryReader& r) { (void)r.ReadBool(); }},
        {"double from 4 bytes", {0, 0, 0, 0}, [](BinaryReader& r) { (void)r.ReadDouble(); }},
        {"raw bytes", {1, 2}, [](BinaryReader& r) { (void)r.ReadBytes(3); }},
        {"7-bit cut short", {0x80, 0x80}, [](BinaryReader& r) { (void)r.Read7BitEncodedInt(); }},
        {"string cut short", {0x05, 'a', 'b'}, [](BinaryReader& r) { (void)r.ReadString(); }},
        {"string without prefix", {}, [](BinaryReader& r) { (void)r.ReadString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryReader reader(c.data);
        try {
            c.read(reader);
            // Reached only when the read returns normally. The position checks below still run
            // then, because ADD_FAILURE records the failure without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EndOfStreamError& error) {
            EXPECT_NE(std::string(error.what()).find("end of stream"), std::string::npos) << error.what();
        }
        // The two-stage reads are the hard cases. For {0x05, 'a', 'b'} the prefix 5 is read before
        // the shortage shows, yet the position must return to 0, in front of the prefix.
        EXPECT_EQ(reader.Position(), 0u);
        EXPECT_EQ(reader.Remaining(), c.data.size());
    }
}

TEST(BinaryReader, MalformedSevenBitLengthsThrowMalformedDataError) {
    struct Case {
        const char* name;
        Bytes data;
    };
    // Each byte carries seven bits, lowest first, so the fifth byte starts at bit 28. There 0x07
    // gives int32 max, while 0x08 already sets bit 31 and 0x0F makes 4294967295, neither of which
    // fits.
    const Case cases[] = {
        {"six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"five bytes still continuing", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"above int32 max", {0xFF, 0xFF, 0xFF, 0xFF, 0x08}},
        {"largest five-byte value", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryReader reader(c.data);
        EXPECT_THROW((void)reader.Read7BitEncodedInt(), MalformedDataError);
        EXPECT_EQ(reader.Position(), 0u);
        BinaryReader stringReader(c.data);
        EXPECT_THROW((void)stringReader.ReadString(), MalformedDataError);
    }
    // The longest valid form: int32 max in five bytes.
    const Bytes longest{0xFF, 0xFF, 0xFF, 0xFF, 0x07};
    BinaryReader reader(longest);
    EXPECT_EQ(reader.Read7BitEncodedInt(), std::numeric_limits<std::int32_t>::max());
}

TEST(BinaryReader, HugeStringLengthFailsWithoutAllocating) {
    // A prefix announcing int32 max bytes with two bytes behind it: must not try to reserve 2 GB.
    Bytes data{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'};
    BinaryReader reader(data);
    EXPECT_THROW((void)reader.ReadString(), EndOfStreamError);
    // The five prefix bytes are given back too, so the next ReadString meets the same prefix and
    // throws again.
    EXPECT_EQ(reader.Position(), 0u);
    // Both error kinds can be caught as one.
    EXPECT_THROW((void)reader.ReadString(), BinaryReadError);
}

// The writer stores true as 0x01, but the reader must not demand exactly that value.
TEST(BinaryReader, AnyNonZeroByteReadsAsTrue) {
    const Bytes data{0x00, 0x01, 0x02, 0xFF};
    BinaryReader reader(data);
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
}
