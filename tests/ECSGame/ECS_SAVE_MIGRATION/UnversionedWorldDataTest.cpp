/*
 * Pins down the save file's bytes and how reading and writing behave when something goes wrong.
 * Expected files are built by hand with a byte builder or taken from a stored file, then compared
 * with what a small world saves. Two ways of reading are held against each other: FromFileBytes
 * builds a name-keyed tree, and LoadStoreFile fills an entity store record by record. Both must
 * agree on good files, on files that are no save, and on broken ones. The last tests make writing
 * fail and look at what is left on disk.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "ECSGame/IdsController.h"
#include "engine/entities/EntityTypes.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Registration.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "PomvaleBuildPaths.h"
#include "SaveTestTypes.h"

namespace {

using HalvernTools::ECSGame::Id;
using HalvernTools::ECSGame::DataMigration::EnumMetaData;
using HalvernTools::ECSGame::DataMigration::FieldMap;
using HalvernTools::ECSGame::DataMigration::UnversionedWorldData;
using HalvernTools::ECSGame::DataMigration::WorldMetaData;
using SaveTest::BuiltWorld;
using SaveTest::Bytes;
using SaveTest::Hex;
using testing::HasSubstr;

std::vector<std::uint8_t> Written(const HalvernTools::IBinarySerializable& item) {
    Engine::BinaryWriter writer;
    item.Write(writer);
    return writer.Bytes();
}

// The smallest whole file: version 1, one component description "HalvernTools.ECSGame.Id" (field
// id of System.Int64), one entity whose id is 5.
std::vector<std::uint8_t> SmallestFile() {
    // In order: the version twice, the component, nested structure, buffer and enumeration
    // descriptions, then the entities. Byte offsets other tests rely on: 8 component description
    // count, 36 field count, 68 entity count, 72 the entity's component count, 76 its component
    // index, 80 the id, 88 its buffer count, 92 the end. Changing any string here moves what
    // follows it.
    return Bytes()
        .I32(1)
        .I32(1)
        .I32(1)
        .Str("HalvernTools.ECSGame.Id")
        .I32(1)
        .Str("System.Int64")
        .Str("id")
        .I32(0)
        .I32(0)
        .I32(0)
        .I32(1)
        .I32(1)
        .I32(0)
        .I64(5)
        .I32(0)
        .data;
}

// A file kept beside the tests, as bytes.
std::string ReadGolden(const std::string& name) {
    // Binary mode keeps line-end bytes as they are on every platform. A file that cannot be opened
    // is a non-fatal failure: the caller goes on with an empty string.
    std::ifstream in(std::filesystem::path(POMVALE_SAVE_TEST_DATA) / name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The type name given here has to equal the one in SmallestFile, since the files are compared byte
// for byte.
void RegisterOnlyId(Engine::TypeRegistry& registry) {
    Engine::RegisterComponentType<Id>(registry, "Id", "HalvernTools.ECSGame.Id").Field("id", &Id::id);
}

// --- Byte-exact forms ---

TEST(SaveFileFormat, HeaderOfVersionOneIsTheVersionTwice) {
    WorldMetaData meta;
    meta.version = 1;
    Engine::BinaryWriter writer;
    meta.WriteVersion(writer);
    EXPECT_EQ(Hex(writer.Bytes()), "01 00 00 00 01 00 00 00");
}

TEST(SaveFileFormat, StringsAreTheirUtf8ByteCountInLeb128ThenTheBytes) {
    // The length is written seven bits at a time, lowest first, with the top bit set while more
    // bytes follow. 127 still fits one byte; 300 is 2 * 128 + 44, so 44 with the top bit set gives
    // AC, then 02. The three Cyrillic letters take two bytes each, hence 06.
    struct Case {
        const char* name;
        std::string text;
        std::string expectedStart;
    };
    const Case cases[] = {
        {"empty", "", "00"},
        {"Soft", "Soft", "04 53 6F 66 74"},
        {"127 bytes: one byte 7F", std::string(127, 'a'), "7F 61"},
        {"300 bytes: AC 02", std::string(300, 'a'), "AC 02 61"},
        {"non-ASCII counts bytes, not characters", "Лес", "06 D0 9B D0 B5 D1 81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The enumeration's first value name follows its full name "E" (01 45) and its count.
        const EnumMetaData meta("E", {c.text});
        const std::string bytes = Hex(Written(meta));
        const std::string prefix = "01 45 01 00 00 00 ";
        ASSERT_EQ(bytes.substr(0, prefix.size()), prefix);
        EXPECT_EQ(bytes.substr(prefix.size(), c.expectedStart.size()), c.expectedStart);
        // One length byte and the "E", four bytes of count, one or two length bytes, then the
        // text: 300 characters give 308 bytes. This shows that nothing follows the last name.
        EXPECT_EQ(Written(meta).size(), 1 + 1 + 4 + (c.text.size() < 128 ? 1u : 2u) + c.text.size());
    }
}

// Thirty component types before PlayerMoney, so that it has index 30 as in the game's registry.
template <int N>
struct Filler {
    bool _ = false;
};
// The order and types of these fields decide the value's bytes: 8 + 8 + 4 = 20 in the file,
// without any padding the compiler may put into the struct.
struct PlayerMoney {
    double amount = 0.0;
    double income = 0.0;
    float remainingToUpdate = 0.0f;
};

// A fold over the comma operator runs from left to right, so the types are registered in the order
// Filler0, Filler1 and so on, which keeps the indices predictable.
template <int... N>
void RegisterFillers(Engine::TypeRegistry& registry, std::integer_sequence<int, N...>) {
    (Engine::RegisterComponentType<Filler<N>>(registry, "Filler" + std::to_string(N), "Test.Filler" + std::to_string(N))
         .Field("_", &Filler<N>::_),
     ...);
}

TEST(SaveFileFormat, PlayerMoneyValueAndAnEntityHoldingOnlyIt) {
    BuiltWorld built([](Engine::TypeRegistry& registry) {
        RegisterFillers(registry, std::make_integer_sequence<int, 30>());
        Engine::RegisterComponentType<PlayerMoney>(registry, "PlayerMoney",
                                                   "HalvernTools.ECSGame.Player.Money.PlayerMoney")
            .Field("amount", &PlayerMoney::amount)
            .Field("income", &PlayerMoney::income)
            .Field("remainingToUpdate", &PlayerMoney::remainingToUpdate);
    });
    const Engine::Entity e = built.store().CreateEntity();
    built.store().AddComponent(e, PlayerMoney{100.0, 0.0, 10.0f});

    // The check has to come off first, because the comparisons below count back from the end of
    // the last entity.
    const std::optional<std::vector<std::uint8_t>> records = SaveTest::WithoutCheck(SaveTest::SaveBytes(built.store()));
    ASSERT_TRUE(records.has_value()) << "the file does not end with its check";
    const std::vector<std::uint8_t>& file = *records;
    // 100.0 as a little-endian double ends in 59 40, the income is eight zero bytes, and 10.0f is
    // 00 00 20 41.
    const std::string value = "00 00 00 00 00 00 59 40 00 00 00 00 00 00 00 00 00 00 20 41";
    // One component, index 1E (30), its value, then a buffer count of zero.
    const std::string entity = "01 00 00 00 1E 00 00 00 " + value + " 00 00 00 00";
    const std::string text = Hex(file);
    ASSERT_GE(text.size(), entity.size());
    EXPECT_EQ(text.substr(text.size() - entity.size()), entity) << "the file ends with the one entity";
    // Each byte is two hex digits and a space, so the four bytes before the entity begin 12
    // characters earlier; 11 leaves out the last space.
    EXPECT_EQ(text.substr(text.size() - entity.size() - 12, 11), "01 00 00 00") << "after an entity count of 1";
}

// The file's records, then its check: the mark "CRC-32C\n" and the CRC-32C of every byte before
// the CRC, little-endian. An older build reads the records and leaves what follows them unread.
TEST(SaveFileFormat, SmallestWholeFileIsItsNinetyTwoBytesThenItsCheck) {
    BuiltWorld built(RegisterOnlyId);
    built.store().AddComponent(built.store().CreateEntity(), Id{5});

    const std::vector<std::uint8_t> file = SaveTest::SaveBytes(built.store());
    // The check is 12 bytes: eight for the mark and four for the CRC.
    ASSERT_EQ(file.size(), 92u + 12u);
    EXPECT_EQ(Hex(std::vector<std::uint8_t>(file.begin(), file.begin() + 92)), Hex(SmallestFile()));
    EXPECT_EQ(Hex(std::vector<std::uint8_t>(file.begin() + 92, file.end())), "43 52 43 2D 33 32 43 0A 85 FC B7 1F");
    EXPECT_EQ(Hex(file), Hex(SaveTest::WithCheck(SmallestFile())));
    // The digits "123456789" are the usual test input for CRC routines. Comparing with the known
    // result guards the test's own reference routine, not the program's.
    const std::string known = "123456789";
    EXPECT_EQ(SaveTest::ReferenceCrc32c(std::vector<std::uint8_t>(known.begin(), known.end())), 0xE3069283u)
        << "the standard CRC-32C";

    // These bytes carry no check, so this also shows that a file of records alone still reads.
    const auto read = UnversionedWorldData::FromFileBytes(SmallestFile());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->meta.version, 1);
    ASSERT_EQ(read->entities.size(), 1u);
    const FieldMap* id = read->entities[0].FindComponent("HalvernTools.ECSGame.Id");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Find("id")->As<std::int64_t>(), 5);
    EXPECT_TRUE(read->entities[0].buffers.empty());
}

TEST(SaveFileFormat, EntityWithoutSavedDataIsTwoZeroCounts) {
    BuiltWorld built(RegisterOnlyId);
    built.store().CreateEntity();
    const std::vector<std::uint8_t> file = SaveTest::SaveBytes(built.store());
    const std::optional<std::vector<std::uint8_t>> records = SaveTest::WithoutCheck(file);
    ASSERT_TRUE(records.has_value()) << "the file does not end with its check";
    // The last 12 bytes are the entity count of 1, then the entity's component count and buffer
    // count, both zero. An entity without data still takes up a record, so the number of entities
    // survives a save.
    EXPECT_EQ(Hex(std::vector<std::uint8_t>(records->end() - 12, records->end())),
              "01 00 00 00 00 00 00 00 00 00 00 00");
    const auto read = UnversionedWorldData::FromFileBytes(file);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->entities.size(), 1u);
    EXPECT_TRUE(read->entities[0].components.empty());
}

// A world of every field kind the format holds (every primitive the store can hold, enumerations
// with and without a name for their number, one- to three-byte characters, nesting, buffers of no,
// one and three elements, an empty entity), written once by an earlier build of this program,
// before files carried a check. Every way of writing gives those bytes followed by their check, and
// every way of loading them gives a store that writes them again, now with the check.
TEST(SaveFileFormat, WorldOfEveryFieldKindIsWrittenByteForByteAsBeforeThenItsCheck) {
    // The same registration is used for the world that is written and for both worlds that are
    // loaded, because the schema in the file, and so its bytes, depends on the registered types.
    const SaveTest::Build build = [](Engine::TypeRegistry& registry) {
        SaveTest::RegisterBaseBuild(registry);
        SaveTest::RegisterEverything(registry);
    };
    BuiltWorld built(build);
    Engine::EntityStore& store = built.store();
    SaveTest::FillEveryType(store);
    // The entities have to be created in this order, after those of FillEveryType, to match the
    // order of the records in the stored file.
    store.AddComponent(store.CreateEntity(), SaveTest::Level{static_cast<SaveTest::Phase>(7), -2});
    SaveTest::Everything plain;
    // The euro sign takes three bytes in UTF-8: E2 82 AC.
    plain.letter = u'\u20AC';
    plain.phase = SaveTest::Phase::Active;
    store.AddComponent(store.CreateEntity(), plain);

    const std::string before = ReadGolden("EveryFieldKind.dat");
    // The stored file has no check, so one is added to get what is expected of today's writers.
    const std::vector<std::uint8_t> checked = SaveTest::WithCheck({before.begin(), before.end()});
    const std::string golden(checked.begin(), checked.end());
    const auto utils = HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils::For(built.types);
    // This writer goes from the store to bytes directly; SaveBytes below goes through the
    // name-keyed form. Both have to give the same file.
    const std::vector<std::uint8_t> written =
        HalvernTools::ECSGame::DataMigration::detail::WriteStoreFile(store, *utils, 1);
    EXPECT_EQ(std::string(written.begin(), written.end()), golden) << "straight from the store";
    const std::vector<std::uint8_t> tree = SaveTest::SaveBytes(store);
    EXPECT_EQ(std::string(tree.begin(), tree.end()), golden) << "through the name-keyed form";

    // Loading starts from the bytes without a check, while the expected output has one: an old
    // file gains its check when it is saved again.
    const std::vector<std::uint8_t> bytes(before.begin(), before.end());
    BuiltWorld recordByRecord(build);
    TestSupport::LogCapture log;
    EXPECT_EQ(HalvernTools::ECSGame::DataMigration::detail::LoadStoreFile(
                  bytes, recordByRecord.store(),
                  *HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils::For(recordByRecord.types)),
              true);
    const std::vector<std::uint8_t> again = SaveTest::SaveBytes(recordByRecord.store());
    EXPECT_EQ(std::string(again.begin(), again.end()), golden) << "loaded record by record";
    // A fresh world, so that nothing loaded record by record can hide a value the tree conversion
    // drops.
    BuiltWorld throughTree(build);
    const auto read = UnversionedWorldData::FromFileBytes(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(
        HalvernTools::ECSGame::DataMigration::UnversioningConverter::UnversionedToVersioned(*read,
                                                                                            throughTree.store()));
    const std::vector<std::uint8_t> fromTree = SaveTest::SaveBytes(throughTree.store());
    EXPECT_EQ(std::string(fromTree.begin(), fromTree.end()), golden) << "loaded through the name-keyed form";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

// --- Outside input ---

enum class Outcome { NoSave, Broken };

// NoSave means that the reader returns without a result or with false, as for bytes that are not a
// save of this format. Broken means that it throws BinaryReadError.
struct HostileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Outcome expected;
};

// Version 1 twice, the least that makes a reader go on to the descriptions.
Bytes Header() { return Bytes().I32(1).I32(1); }

// A schema with one component description of the given fields, and optional nested descriptions.
Bytes OneComponent(std::vector<std::pair<std::string, std::string>> fields,
                   std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> structs = {}) {
    Bytes bytes = Header();
    bytes.I32(1).Str("C").I32(static_cast<std::int32_t>(fields.size()));
    for (const auto& [type, name] : fields) bytes.Str(type).Str(name);
    bytes.I32(static_cast<std::int32_t>(structs.size()));
    for (const auto& [structName, structFields] : structs) {
        bytes.Str(structName).I32(static_cast<std::int32_t>(structFields.size()));
        for (const auto& [type, name] : structFields) bytes.Str(type).Str(name);
    }
    // The two zeros are the buffer and enumeration description counts. The schema is then
    // complete, and the caller goes on with the entity count.
    return bytes.I32(0).I32(0);
}

std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    const std::vector<std::uint8_t> good = SmallestFile();
    // Overwrites bytes in a copy and keeps the length, so the offset plus the new bytes must stay
    // within the 92 bytes of the good file.
    auto patched = [&good](std::size_t at, std::vector<std::uint8_t> with) {
        std::vector<std::uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    constexpr std::size_t componentIndexAt = 76;   // the entity's component index in SmallestFile
    constexpr std::size_t entityCountAt = 68;

    cases.push_back({"0 bytes", {}, Outcome::Broken});
    // Shorter than the eight-byte header. Here that counts as broken, while GetVersionFromSave
    // answers -1 for such a file.
    cases.push_back({"5 bytes", {1, 0, 0, 0, 1}, Outcome::Broken});
    cases.push_back({"two differing header words", patched(4, {2, 0, 0, 0}), Outcome::NoSave});
    // The two words agree, so it is the negative version that makes this no save.
    cases.push_back({"a header of -1", patched(0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Outcome::NoSave});
    cases.push_back({"component index out of range", patched(componentIndexAt, {1, 0, 0, 0}), Outcome::Broken});
    cases.push_back({"negative component index", patched(componentIndexAt, {0xFF, 0xFF, 0xFF, 0xFF}), Outcome::Broken});
    // The bytes are 2147483647 in little-endian order, with only one entity's data behind them.
    // The count must lead to a read error, not to a crash or an attempt to make that many
    // entities.
    cases.push_back({"huge entity count", patched(entityCountAt, {0xFF, 0xFF, 0xFF, 0x7F}), Outcome::Broken});
    cases.push_back({"negative entity count", patched(entityCountAt, {0xFE, 0xFF, 0xFF, 0xFF}), Outcome::Broken});
    cases.push_back({"negative description count", patched(8, {0xFF, 0xFF, 0xFF, 0xFF}), Outcome::Broken});
    cases.push_back({"huge field count", patched(36, {0xFF, 0xFF, 0xFF, 0x7F}), Outcome::Broken});
    // Five bytes of seven bits already cover an int32, so a fifth byte that still announces
    // another one is an error.
    cases.push_back(
        {"6-byte LEB128 length", Header().I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).data, Outcome::Broken});
    // Only five bytes long, but they decode to 4294967295, above the largest int32, 2147483647.
    cases.push_back(
        {"LEB128 above the int32 range", Header().I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).data, Outcome::Broken});
    // E8 07 is 104 + 7 * 128 = 1000, and just six bytes follow.
    cases.push_back(
        {"string longer than the bytes left", Header().I32(1).Raw({0xE8, 0x07}).Str("short").data, Outcome::Broken});
    // System.String is neither a primitive of the format nor described in this file, so the length
    // of the value is unknown. The records around it are well formed.
    cases.push_back({"unknown type tag",
                     OneComponent({{"System.String", "name"}}).I32(1).I32(1).I32(0).Str("x").I32(0).data,
                     Outcome::Broken});
    // There are no entities in this file or in the next one, so the error has to come from the
    // descriptions themselves. Following the field types without a limit would never end.
    cases.push_back({"self-referencing structure", OneComponent({{"C", "self"}}).I32(0).data, Outcome::Broken});
    cases.push_back({"structures nesting in a cycle",
                     OneComponent({{"A", "a"}}, {{"A", {{"B", "b"}}}, {"B", {{"A", "a"}}}}).I32(0).data,
                     Outcome::Broken});
    // Both values, 7 and 8, can be read; the fault is that one entity holds component 0 twice.
    cases.push_back({"duplicate component index",
                     OneComponent({{"System.Int32", "v"}}).I32(1).I32(2).I32(0).I32(7).I32(0).I32(8).I32(0).data,
                     Outcome::Broken});
    // The indices 0 and 1 differ and are in range, but both descriptions are called "C", so a form
    // keyed by name could not tell the two components apart.
    cases.push_back(
        {"one name under two component indices",
         Header().I32(2).Str("C").I32(0).Str("C").I32(0).I32(0).I32(0).I32(0).I32(1).I32(2).I32(0).I32(1).I32(0).data,
         Outcome::Broken});
    // No components, no structures, one buffer type "B" with an int32, no enumerations. The
    // builder appends in place, so each case below works on its own copy.
    Bytes withBuffer = Header().I32(0).I32(0).I32(1).Str("B").I32(1).Str("System.Int32").Str("v").I32(0);
    cases.push_back({"duplicate buffer index", Bytes(withBuffer).I32(1).I32(0).I32(2).I32(0).I32(0).I32(0).I32(0).data,
                     Outcome::Broken});
    cases.push_back(
        {"buffer index out of range", Bytes(withBuffer).I32(1).I32(0).I32(1).I32(3).I32(0).data, Outcome::Broken});
    // The count promises 2147483647 elements of four bytes, and only four bytes are left.
    cases.push_back({"huge buffer element count",
                     Bytes(withBuffer).I32(1).I32(0).I32(1).I32(0).I32(0x7FFFFFFF).I32(1).data, Outcome::Broken});
    cases.push_back(
        {"negative buffer element count", Bytes(withBuffer).I32(1).I32(0).I32(1).I32(0).I32(-3).data, Outcome::Broken});
    // The last of the four words holds the flags. Bits 16 to 23 are the scale, here 255, while a
    // .NET decimal allows at most 28.
    cases.push_back(
        {"decimal with invalid flags",
         OneComponent({{"System.Decimal", "d"}}).I32(1).I32(1).I32(0).I32(1).I32(0).I32(0).I32(0x00FF0000).I32(0).data,
         Outcome::Broken});
    // These four bytes are valid UTF-8 for a character above U+FFFF, which needs two UTF-16 units
    // and so cannot be one System.Char.
    cases.push_back(
        {"char outside one UTF-16 unit",
         OneComponent({{"System.Char", "c"}}).I32(1).I32(1).I32(0).Raw({0xF0, 0x9F, 0x98, 0x80}).I32(0).data,
         Outcome::Broken});
    cases.push_back(
        {"a field name twice in one description",
         OneComponent({{"System.Int32", "v"}, {"System.Int32", "v"}}).I32(1).I32(1).I32(0).I32(1).I32(2).I32(0).data,
         Outcome::Broken});
    // C holds S0, S0 holds S1, and so on to S39, which ends in an int32: 41 structures without a
    // cycle. The file is complete apart from that, so the depth alone must make it fail.
    Bytes deep = Header().I32(1).Str("C").I32(1).Str("S0").Str("f").I32(40);
    for (int i = 0; i < 40; ++i) {
        deep.Str("S" + std::to_string(i)).I32(1).Str(i == 39 ? "System.Int32" : "S" + std::to_string(i + 1)).Str("f");
    }
    cases.push_back({"structures nested 41 deep", deep.I32(0).I32(0).I32(0).data, Outcome::Broken});
    // Starts at 8, where the header is whole and agrees, so each of these files is taken for a
    // save and then found too short.
    for (std::size_t length = 8; length < good.size(); ++length) {
        cases.push_back({"truncated body",
                         std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
                         Outcome::Broken});
    }
    // A file without a check ends with its last entity: anything after it is damage.
    cases.push_back({"a byte after the last entity", Bytes().Append(good).U8(0).data, Outcome::Broken});
    // The mark read as a header would be two differing words, which is NoSave. Broken is expected,
    // so the check has to be recognized before the header is judged.
    cases.push_back({"a check over nothing", SaveTest::WithCheck({}), Outcome::Broken});
    std::vector<std::uint8_t> wrongCheck = SaveTest::WithCheck(good);
    // Changes one bit in the last byte of the CRC; the records and the mark stay intact.
    wrongCheck.back() ^= 0x01;
    cases.push_back({"a check that does not match", wrongCheck, Outcome::Broken});
    // Cut inside the check, or inside the records before it. (Cut exactly where the check begins,
    // the file is the records whole, as a build before the check wrote them, and loads.)
    const std::vector<std::uint8_t> checked = SaveTest::WithCheck(good);
    // Lengths 93 to 103 end inside the mark or the CRC. The bytes left over are no whole check and
    // must count as damage after the last entity, not be ignored.
    for (std::size_t length = 8; length < checked.size(); ++length) {
        if (length == good.size()) continue;
        cases.push_back(
            {"checked file cut short",
             std::vector<std::uint8_t>(checked.begin(), checked.begin() + static_cast<std::ptrdiff_t>(length)),
             Outcome::Broken});
    }
    return cases;
}

TEST(SaveFileReading, HostileFilesAreNoSaveOrBrokenNeverACrash) {
    BuiltWorld built(RegisterOnlyId);
    const auto utils = HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils::For(built.types);
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(testing::Message() << c.name << " (" << c.bytes.size() << " bytes)");
        // Gives the store something to lose: after a broken file the count below must be zero, so
        // this entity has to be gone too and not only those made from the file.
        built.store().CreateEntity();
        TestSupport::LogCapture log;
        if (c.expected == Outcome::NoSave) {
            EXPECT_FALSE(UnversionedWorldData::FromFileBytes(c.bytes).has_value());
            EXPECT_FALSE(HalvernTools::ECSGame::DataMigration::detail::LoadStoreFile(c.bytes, built.store(), *utils));
        } else {
            EXPECT_THROW((void)UnversionedWorldData::FromFileBytes(c.bytes), Engine::BinaryReadError);
            // The save service's record-by-record read fails alike and leaves the store empty.
            EXPECT_THROW((void)HalvernTools::ECSGame::DataMigration::detail::LoadStoreFile(c.bytes, built.store(),
                                                                                           *utils),
                         Engine::BinaryReadError);
            EXPECT_EQ(built.store().EntityCount(), 0u);
        }
        EXPECT_THAT(log.Errors(), testing::IsEmpty()) << "reading reports nothing itself";
        // A NoSave case makes no promise here about the entity made above, so the store is emptied
        // before the next case.
        built.store().DestroyAllEntities();
    }
}

// Fault caught: damage that still parses loading as if it were good (a flipped bit inside a type
// name or a value). Every other value of every byte of a small checked file, and two other values
// of every byte of a larger one, fail to read in both readers, as a broken save and not as none.
TEST(SaveFileReading, EveryChangeOfOneByteOfACheckedFileFailsToRead) {
    const std::string everyKind = ReadGolden("EveryFieldKind.dat");
    struct Case {
        const char* name;
        SaveTest::Build build;
        std::vector<std::uint8_t> file;
        std::vector<std::uint8_t> values;   // XORed into each byte; empty: every other value
    };
    const SaveTest::Build everything = [](Engine::TypeRegistry& registry) {
        SaveTest::RegisterBaseBuild(registry);
        SaveTest::RegisterEverything(registry);
    };
    const Case cases[] = {
        {"the smallest file", RegisterOnlyId, SaveTest::WithCheck(SmallestFile()), {}},
        {"a world of every field kind",
         everything,
         SaveTest::WithCheck({everyKind.begin(), everyKind.end()}),
         {0x01, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltWorld built(c.build);
        const auto utils = HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils::For(built.types);
        // Without this, a file that never reads would pass the test, since every damaged copy
        // would fail as well.
        ASSERT_TRUE(UnversionedWorldData::FromFileBytes(c.file).has_value()) << "the file itself reads";
        std::vector<std::uint8_t> masks = c.values;
        if (masks.empty()) {
            // Mask 0 is left out because it would leave the byte as it is. The other 255 turn a
            // byte into each of its other values once.
            for (int mask = 1; mask < 256; ++mask) masks.push_back(static_cast<std::uint8_t>(mask));
        }
        int loaded = 0;
        for (std::size_t at = 0; at < c.file.size(); ++at) {
            for (const std::uint8_t mask : masks) {
                std::vector<std::uint8_t> damaged = c.file;
                damaged[at] ^= mask;
                // Returning without a result leaves the flag false and so counts as a miss.
                // Changing byte 4 from 1 to 3, for example, makes the header words differ, which
                // without a check is no save, but here must throw.
                bool wholeFailed = false;
                try {
                    (void)UnversionedWorldData::FromFileBytes(damaged);
                } catch (const Engine::BinaryReadError&) {
                    wholeFailed = true;
                }
                bool recordsFailed = false;
                try {
                    (void)HalvernTools::ECSGame::DataMigration::detail::LoadStoreFile(damaged, built.store(), *utils);
                } catch (const Engine::BinaryReadError&) {
                    recordsFailed = true;
                }
                if (!wholeFailed || !recordsFailed) {
                    ++loaded;
                    ADD_FAILURE() << "byte " << at << " XOR " << int{mask} << " was not caught";
                }
                // Ends the whole test at the sixth miss, so that a check that is not verified at
                // all does not print thousands of failures.
                if (loaded > 5) return;
            }
        }
    }
}

// The save service logs the message of a read that failed: the record-by-record load must fail
// where reading the whole name-keyed form fails, with the same message, wherever the file ends.
TEST(SaveFileReading, FileCutShortAnywhereFailsAsTheNameKeyedReadFails) {
    // The stored file has no check. A cut therefore gets as far as the records, and the message
    // depends on where the data runs out.
    const std::string golden = ReadGolden("EveryFieldKind.dat");
    BuiltWorld built([](Engine::TypeRegistry& registry) {
        SaveTest::RegisterBaseBuild(registry);
        SaveTest::RegisterEverything(registry);
    });
    const auto utils = HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils::For(built.types);
    for (std::size_t length = 8; length < golden.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut after " << length << " bytes");
        const std::vector<std::uint8_t> bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(length));
        // Stays in place if nothing is thrown, so a cut that one reader accepts and the other
        // rejects shows up as differing texts.
        std::string expected = "no error";
        try {
            (void)UnversionedWorldData::FromFileBytes(bytes);
        } catch (const Engine::BinaryReadError& error) {
            expected = error.what();
        }
        std::string actual = "no error";
        try {
            (void)HalvernTools::ECSGame::DataMigration::detail::LoadStoreFile(bytes, built.store(), *utils);
        } catch (const Engine::BinaryReadError& error) {
            actual = error.what();
        }
        EXPECT_EQ(actual, expected);
        // The store is shared by all the cuts: entities loaded before the data ran out must be
        // taken back each time.
        EXPECT_EQ(built.store().EntityCount(), 0u);
    }
}

TEST(SaveFileReading, AnyNonZeroByteOfABooleanLoadsAsTrue) {
    // Two entities, each with only the tag: the first stores its boolean as 2, the second as 0.
    const std::vector<std::uint8_t> file = Header()
                                               .I32(1)
                                               .Str("Test.Tag")
                                               .I32(1)
                                               .Str("System.Boolean")
                                               .Str("_")
                                               .I32(0)
                                               .I32(0)
                                               .I32(0)
                                               .I32(2)
                                               .I32(1)
                                               .I32(0)
                                               .U8(2)
                                               .I32(0)
                                               .I32(1)
                                               .I32(0)
                                               .U8(0)
                                               .I32(0)
                                               .data;
    BuiltWorld built(SaveTest::RegisterTag);
    const auto utils = HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils::For(built.types);
    ASSERT_EQ(HalvernTools::ECSGame::DataMigration::detail::LoadStoreFile(file, built.store(), *utils), true);
    const std::vector<Engine::Entity> entities = built.store().GetAllEntities();
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_TRUE(built.store().GetComponent<SaveTest::Tag>(entities[0])._);
    EXPECT_FALSE(built.store().GetComponent<SaveTest::Tag>(entities[1])._);
    const std::optional<std::vector<std::uint8_t>> again = SaveTest::WithoutCheck(SaveTest::SaveBytes(built.store()));
    ASSERT_TRUE(again.has_value()) << "the file does not end with its check";
    // Two records of 13 bytes: component count 1, index 0, the boolean byte, buffer count 0. The 2
    // of the first has become 01.
    EXPECT_EQ(Hex(std::vector<std::uint8_t>(again->end() - 26, again->end())),
              "01 00 00 00 00 00 00 00 01 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00")
        << "saved back as 1";
}

TEST(SaveFileReading, ValuesAreReadWithTheFileSchemaAlone) {
    // The "mode" field names the type "Test.Gone", and this file's structure and enumeration lists
    // are empty.
    const std::vector<std::uint8_t> bytes = OneComponent({{"System.Int32", "v"}, {"Test.Gone", "mode"}})
                                                .I32(1)
                                                .I32(1)
                                                .I32(0)
                                                .I32(9)
                                                .Str("playing")
                                                .I32(0)
                                                .data;
    // A field type that is no description of the file and no primitive: nothing says how to read it.
    EXPECT_THROW((void)UnversionedWorldData::FromFileBytes(bytes), Engine::BinaryReadError);

    // A component and an enumeration that no build registered are read all the same.
    Bytes known = Header()
                      .I32(1)
                      .Str("Test.Gone")
                      .I32(1)
                      .Str("Test.Mode")
                      .Str("mode")
                      .I32(0)
                      .I32(0)
                      .I32(1)
                      .Str("Test.Mode")
                      .I32(2)
                      .Str("idle")
                      .Str("playing");
    // An enumeration value is stored as its name and stays a string in the tree, so no C++
    // enumeration is needed to read it.
    const auto read = UnversionedWorldData::FromFileBytes(known.I32(1).I32(1).I32(0).Str("playing").I32(0).data);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->entities[0].FindComponent("Test.Gone")->Find("mode")->As<std::string>(), "playing");
}

TEST(SaveFileReading, VersionFromSaveReadsTheHeaderOnly) {
    TestSupport::TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int32_t expected;
    };
    // Eight bytes are enough for an answer. Differing words and a file that is too short give -1,
    // as does the missing file below, so a caller cannot tell these apart.
    const Case cases[] = {
        {"good", SmallestFile(), 1},
        {"header only", Bytes().I32(7).I32(7).data, 7},
        {"differing words", Bytes().I32(7).I32(8).data, -1},
        {"shorter than a header", {1, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.WriteFile("save.dat", std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(UnversionedWorldData::GetVersionFromSave(dir / "save.dat"), c.expected);
    }
    EXPECT_EQ(UnversionedWorldData::GetVersionFromSave(dir / "missing.dat"), -1);
}

// --- Writing ---

class SaveFileWriting : public testing::Test {
protected:
    // The limit is set through a static function and outlives the test. Resetting it here also
    // covers a test that stops early at a failed ASSERT.
    void TearDown() override { Engine::Files::SetFailAfterBytesForTests(-1); }

    // Gives bare names without the folder and does not go into subfolders. The order is whatever
    // the file system returns, so a test expecting several names must not rely on it.
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
        return files;
    }

    TestSupport::TempDir dir;
};

TEST_F(SaveFileWriting, FailureMidWriteLeavesThePreviousSaveLoadable) {
    BuiltWorld built(RegisterOnlyId);
    const Engine::Entity e = built.store().CreateEntity();
    built.store().AddComponent(e, Id{5});
    // Taken while the id is still 5; the later change to 6 reaches only the second snapshot.
    const auto first =
        HalvernTools::ECSGame::DataMigration::UnversioningConverter::VersionedToUnversioned(built.store());
    ASSERT_TRUE(first.SaveVersionIndependant(dir / "SaveWorld.dat"));

    built.store().SetComponent(e, Id{6});
    const auto second =
        HalvernTools::ECSGame::DataMigration::UnversioningConverter::VersionedToUnversioned(built.store());
    // Set only after the first save has succeeded. 40 bytes are fewer than the 92 of the records,
    // so the second write stops partway.
    Engine::Files::SetFailAfterBytesForTests(40);
    TestSupport::LogCapture log;
    EXPECT_FALSE(second.SaveVersionIndependant(dir / "SaveWorld.dat"));
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("SaveWorld: cannot write")));

    const auto loaded = UnversionedWorldData::LoadVersionIndependant(dir / "SaveWorld.dat");
    ASSERT_TRUE(loaded.has_value());
    // 5 and not 6: the failed write must not have touched the earlier file, not even its
    // beginning.
    EXPECT_EQ(loaded->entities[0].FindComponent("HalvernTools.ECSGame.Id")->Find("id")->As<std::int64_t>(), 5);
    EXPECT_THAT(FilesIn(dir.Path()), testing::ElementsAre("SaveWorld.dat")) << "no temporary file is left";
}

TEST_F(SaveFileWriting, FileThatCannotBeCreatedIsReportedAndFalse) {
    // A folder of that name makes the write fail without the byte limit, on a path where no
    // earlier save exists.
    std::filesystem::create_directories(dir / "SaveWorld.dat");   // a folder where the file should go
    UnversionedWorldData data;
    TestSupport::LogCapture log;
    EXPECT_FALSE(data.SaveVersionIndependant(dir / "SaveWorld.dat"));
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("SaveWorld: cannot write")));
}

TEST_F(SaveFileWriting, ValueThatDoesNotFitItsDescriptionFailsTheSaveAndWritesNothing) {
    const auto read = UnversionedWorldData::FromFileBytes(SmallestFile());
    ASSERT_TRUE(read.has_value());
    // A copy, because the result of reading is const and the next statement replaces a value in
    // it.
    UnversionedWorldData data = *read;
    *data.entities[0].FindComponent("HalvernTools.ECSGame.Id")->Find("id") = std::int32_t{5};
    // The file's schema says System.Int64 and the value is now an int32. Such a mismatch throws,
    // unlike a failed write, which is logged and returned as false.
    EXPECT_THROW((void)data.SaveVersionIndependant(dir / "SaveWorld.dat"), HalvernTools::ToolkitError);
    // The error has to come before anything appears under the final name.
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveWorld.dat"));
}

}  // namespace
