/*
 * Pins down the byte layout and the failure behaviour of the list, Base64 and whole-object
 * helpers. A list is a 32-bit count followed by its items, which are written by a callback or by
 * their own Write. Reading replaces what the target held, and data that end too early raise
 * EndOfStreamError. The text form is Base64 over the same bytes, so whole objects go from object
 * to bytes to text and back.
 */
#include "foundation/SerializationUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Errors.h"

namespace {

using namespace HalvernTools;
using Bytes = std::vector<std::uint8_t>;

// A small self-writing item: an id and a name.
struct Named final : IBinarySerializable {
    std::int32_t id = 0;
    std::string name;

    Named() = default;
    Named(std::int32_t newId, std::string newName) : id(newId), name(std::move(newName)) {}
    // The stream carries no field names, so Read must take the fields in exactly this order.
    void Write(Engine::BinaryWriter& writer) const override {
        writer.WriteInt32(id);
        writer.WriteString(name);
    }
    void Read(Engine::BinaryReader& reader) override {
        id = reader.ReadInt32();
        name = reader.ReadString();
    }
};

TEST(SerializationUtils, ListWithCallbackIsByteExact) {
    Engine::BinaryWriter writer;
    SerializationUtils::WriteList(std::vector<int>{5, -1}, writer, [&writer](int v) { writer.WriteInt32(v); });
    // The count 2 comes first, low byte first, then 5, then -1 as four 0xFF bytes in two's
    // complement.
    const Bytes expected = {0x02, 0, 0, 0, 0x05, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(writer.Bytes(), expected);

    Engine::BinaryReader reader(writer.Bytes());
    // Three old items against two in the stream: any left over would show that the list was not
    // emptied.
    std::vector<int> list = {9, 9, 9};
    SerializationUtils::ReadList(list, reader, [&reader] { return reader.ReadInt32(); });
    EXPECT_EQ(list, (std::vector<int>{5, -1}));
    // Four bytes of count and two items of four bytes make 12, so nothing past the list was
    // consumed.
    EXPECT_EQ(reader.Position(), 12u);

    Engine::BinaryWriter empty;
    SerializationUtils::WriteList(std::vector<int>{}, empty, [&empty](int v) { empty.WriteInt32(v); });
    EXPECT_EQ(empty.Bytes(), (Bytes{0, 0, 0, 0}));
}

TEST(SerializationUtils, SelfWritingItemsRoundTrip) {
    // Covers a negative id and a name whose accented letters take two bytes each in UTF-8, so
    // lengths counted in characters would fail.
    const std::vector<Named> items = {{1, "one"}, {-2, ""}, {3, "\xC3\xA9t\xC3\xA9"}};
    Engine::BinaryWriter writer;
    SerializationUtils::WriteList(items, writer);
    writer.WriteInt32(77);  // what follows the list stays readable

    Engine::BinaryReader reader(writer.Bytes());
    std::vector<Named> read = {{8, "old"}};
    SerializationUtils::ReadList(read, reader);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(read[i].id, items[i].id);
        EXPECT_EQ(read[i].name, items[i].name);
    }
    EXPECT_EQ(reader.ReadInt32(), 77);

    // Lists of owning pointers work as well: the pointed-to items are written, and reading creates
    // new objects for the target to own.
    std::vector<std::unique_ptr<Named>> owned;
    owned.push_back(std::make_unique<Named>(4, "four"));
    Engine::BinaryWriter ownedWriter;
    SerializationUtils::WriteList(owned, ownedWriter);
    Engine::BinaryReader ownedReader(ownedWriter.Bytes());
    std::vector<std::unique_ptr<Named>> ownedRead;
    SerializationUtils::ReadList(ownedRead, ownedReader);
    ASSERT_EQ(ownedRead.size(), 1u);
    EXPECT_EQ(ownedRead[0]->name, "four");

    // A null entry has no form in the stream, so writing it is refused instead of being skipped,
    // which would make the count wrong.
    owned.push_back(nullptr);
    Engine::BinaryWriter nullWriter;
    EXPECT_THROW(SerializationUtils::WriteList(owned, nullWriter), ArgumentError);
}

TEST(SerializationUtils, BrokenCountsFailCleanly) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t expectedItems;
        bool fails;
    };
    // A negative count reads as an empty list without an error. With the short count even the
    // count cannot be read, yet the old 42 is gone, so the list is cleared before the count is
    // read. In the last row, 1 and 2 are kept and the third read fails.
    const Case cases[] = {
        // The largest count: nothing is reserved for it, the read runs into the end.
        {"count 2^31 - 1", {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0, 0, 0}, 1, true},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, 0, false},
        {"short count", {0x01, 0x00}, 0, true},
        {"two of three items", {0x03, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::BinaryReader reader(c.bytes);
        std::vector<int> list = {42};
        if (c.fails) {
            EXPECT_THROW(SerializationUtils::ReadList(list, reader, [&reader] { return reader.ReadInt32(); }),
                         Engine::EndOfStreamError);
        } else {
            SerializationUtils::ReadList(list, reader, [&reader] { return reader.ReadInt32(); });
        }
        // The target is emptied first and keeps what was read before the failure.
        EXPECT_EQ(list.size(), c.expectedItems);
    }
    // The same huge count for self-reading items, with no item behind it: the item whose Read
    // throws must not stay in the list.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F};
    Engine::BinaryReader reader(huge);
    std::vector<Named> named;
    EXPECT_THROW(SerializationUtils::ReadList(named, reader), Engine::EndOfStreamError);
    EXPECT_TRUE(named.empty());
}

TEST(SerializationUtils, Base64) {
    EXPECT_EQ(SerializationUtils::EncodeToString(Bytes{}), "");
    EXPECT_EQ(SerializationUtils::DecodeFromString(""), std::nullopt);
    EXPECT_EQ(SerializationUtils::DecodeFromString(std::nullopt), std::nullopt);
    // The first three bytes become "Zm9v"; the single byte left over becomes "Yg" and is padded
    // with "==" to a group of four.
    EXPECT_EQ(SerializationUtils::EncodeToString(Bytes{'f', 'o', 'o', 'b'}), "Zm9vYg==");
    EXPECT_EQ(SerializationUtils::DecodeFromString("Zm9vYg=="), (Bytes{'f', 'o', 'o', 'b'}));
    // Every byte value once. 256 is 85 groups of three and one byte over, so this also passes
    // through the padding.
    const Bytes all = [] {
        Bytes b;
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(SerializationUtils::DecodeFromString(SerializationUtils::EncodeToString(all)), all);
    // The decoder is strict: a missing padding sign, a foreign character, a line break and padding
    // without data are each refused, not skipped over.
    for (const char* bad : {"Zm9vYg=", "Zm9v!g==", "Zm9v\nYg==", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(static_cast<void>(SerializationUtils::DecodeFromString(bad)), FormatError);
    }
}

TEST(SerializationUtils, WholeObjects) {
    const Named original(12, "twelve");
    const Bytes bytes = SerializationUtils::SerializeToByteArray(original);
    const Named copy = SerializationUtils::Deserialize<Named>(bytes);
    EXPECT_EQ(copy.id, 12);
    EXPECT_EQ(copy.name, "twelve");
    const Named fromText = SerializationUtils::DecodeFromString<Named>(SerializationUtils::EncodeToString(original));
    EXPECT_EQ(fromText.name, "twelve");
    EXPECT_EQ(SerializationUtils::DecodeFromString<Named>("").id, 0);
    // 3 lies within the array, so the call starts reading and fails when the bytes run out; 999
    // lies beyond it and is rejected as an argument.
    EXPECT_THROW(static_cast<void>(SerializationUtils::Deserialize<Named>(bytes, 3)), Engine::EndOfStreamError);
    EXPECT_THROW(static_cast<void>(SerializationUtils::Deserialize<Named>(bytes, 999)), ArgumentOutOfRangeError);
}

}  // namespace
