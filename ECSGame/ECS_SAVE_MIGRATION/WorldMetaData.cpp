/*
 * Describes the saved types as four lists (components, nested structures, buffer elements,
 * enumerations) and moves that schema between live type information, binary data, encoded text and
 * a hash. The lists follow each other in one fixed order with nothing between them to tell them
 * apart, so Write and Read must change together. The version is not part of that pair:
 * WriteVersion and ReadVersion handle it, and it goes in front of the lists. Binary data keeps the
 * order of types within a list, while the hash does not depend on it.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"

#include <algorithm>
#include <unordered_map>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "foundation/UtilsHash.h"

namespace HalvernTools::ECSGame::DataMigration {
namespace {

// A description is at least an empty name (one byte) and an int32 count.
constexpr std::size_t minDescriptionBytes = 5;

// A linear search in which the first entry wins if a name occurs twice. The pointer leads into the
// list, so it is good only until the list changes; null means the name is not there.
template <class Meta>
const Meta* FindMeta(const std::vector<Meta>& list, std::string_view fullName) {
    for (const Meta& meta : list) {
        if (meta.fullName == fullName) return &meta;
    }
    return nullptr;
}

template <class Meta>
void ReadDescriptions(std::vector<Meta>& list, Engine::BinaryReader& reader, const char* what) {
    // Emptied first, so reading into a description that was already filled replaces its types
    // rather than adding to them.
    list.clear();
    // The count is weighed against the bytes left at 5 bytes a description: with 20 bytes left a
    // count of 5 would need 25 and is refused before memory is reserved for it.
    const std::int32_t count = detail::ReadCount(reader, minDescriptionBytes, what);
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) list.emplace_back().Read(reader);
}

template <class Meta>
void WriteDescriptions(const std::vector<Meta>& list, Engine::BinaryWriter& writer) {
    SerializationUtils::detail::WriteCount(list.size(), writer);
    for (const Meta& meta : list) meta.Write(writer);
}

// Sorts pointers by full name, so the same types listed in another order give the same hash and
// the list itself is not touched. The stable sort keeps entries of equal name in list order, which
// makes the result repeatable.
template <class Meta>
std::int64_t ListHash(const std::vector<Meta>& list) {
    std::vector<const Meta*> sorted;
    sorted.reserve(list.size());
    for (const Meta& meta : list) sorted.push_back(&meta);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Meta* a, const Meta* b) { return a->fullName < b->fullName; });
    return Utils::ToHash(sorted, [](const Meta* meta) { return static_cast<std::int64_t>(meta->GetHashCode()); });
}

// Line breaks go between entries and one more closes the list, so an empty list prints its count
// line followed by a blank line.
template <class Meta>
void AppendList(std::string& text, const std::vector<Meta>& list, const char* countLine) {
    text += "\t" + std::to_string(list.size()) + countLine;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += "\n";
        text += "\t\t" + list[i].ToString();
    }
    text += "\n";
}

// Joins the last segments of a dotted name without their dots, at least one and at most all of
// them. "A.B.C+D" gives "C_D" for 0 or 1, "BC_D" for 2 and "ABC_D" for 3 or more.
std::string ToShort(const std::string& fullName, int namespacesAllowed) {
    std::vector<std::string_view> segments;
    std::string_view rest = fullName;
    for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
        segments.push_back(rest.substr(0, dot));
        rest.remove_prefix(dot + 1);
    }
    segments.push_back(rest);
    const std::size_t taken =
        std::min<std::size_t>(segments.size(), static_cast<std::size_t>(std::max(namespacesAllowed, 1)));
    std::string result;
    for (std::size_t i = segments.size() - taken; i < segments.size(); ++i) result += segments[i];
    std::replace(result.begin(), result.end(), '+', '_');
    return result;
}

}  // namespace

WorldMetaData WorldMetaData::CreateCurrent() { return CreateCurrent(*WorldMetaDataUtils::Current()); }

WorldMetaData WorldMetaData::CreateCurrent(const WorldMetaDataUtils& utils) {
    return CreateCurrent(utils, DataVersion::versionInd());
}

// Types are added in the order the utilities list them, and that becomes their order in the file.
WorldMetaData WorldMetaData::CreateCurrent(const WorldMetaDataUtils& utils, std::int32_t dataVersion) {
    WorldMetaData meta;
    meta.version = dataVersion;
    for (const Engine::TypeInfo* type : utils.componentTypes()) {
        meta.components.push_back(SerializedStructMetaData::CreateFromType(*type));
    }
    for (const Engine::TypeInfo* type : utils.serializedStructs()) {
        meta.serializedStructs.push_back(SerializedStructMetaData::CreateFromType(*type));
    }
    for (const Engine::TypeInfo* type : utils.bufferItemTypes()) {
        meta.buffers.push_back(SerializedStructMetaData::CreateFromType(*type));
    }
    for (const Engine::TypeInfo* type : utils.enumTypes()) meta.enums.push_back(EnumMetaData::CreateFromType(*type));
    return meta;
}

void WorldMetaData::WriteVersion(Engine::BinaryWriter& writer) const {
    writer.WriteInt32(version);
    writer.WriteInt32(version);
}

// Both numbers are read even when they differ, so the reader moves on 8 bytes either way. 3 and 3
// give 3; 3 and 4 give -1.
std::int32_t WorldMetaData::ReadVersion(Engine::BinaryReader& reader) {
    const std::int32_t stored = reader.ReadInt32();
    const std::int32_t check = reader.ReadInt32();
    return stored == check ? stored : -1;
}

void WorldMetaData::Write(Engine::BinaryWriter& writer) const {
    WriteDescriptions(components, writer);
    WriteDescriptions(serializedStructs, writer);
    WriteDescriptions(buffers, writer);
    WriteDescriptions(enums, writer);
}

void WorldMetaData::Read(Engine::BinaryReader& reader) {
    ReadDescriptions(components, reader, "component descriptions");
    ReadDescriptions(serializedStructs, reader, "structure descriptions");
    ReadDescriptions(buffers, reader, "buffer element descriptions");
    ReadDescriptions(enums, reader, "enumeration descriptions");
}

const SerializedStructMetaData* WorldMetaData::GetComponentMeta(std::string_view fullName) const {
    return FindMeta(components, fullName);
}

const SerializedStructMetaData* WorldMetaData::GetBufferMeta(std::string_view fullName) const {
    return FindMeta(buffers, fullName);
}

const SerializedStructMetaData* WorldMetaData::GetSerializedStructMeta(std::string_view fullName) const {
    return FindMeta(serializedStructs, fullName);
}

const EnumMetaData* WorldMetaData::GetEnumMeta(std::string_view fullName) const { return FindMeta(enums, fullName); }

// When a name is in several lists, a component wins over a buffer element, and that over a nested
// structure.
const SerializedStructMetaData* WorldMetaData::GetAnyStructMeta(std::string_view fullName) const {
    if (const auto* meta = GetComponentMeta(fullName)) return meta;
    if (const auto* meta = GetBufferMeta(fullName)) return meta;
    return GetSerializedStructMeta(fullName);
}

// Puts the version in front, which Write leaves out, so the text describes a schema completely.
// DecodeFromString expects exactly this order.
std::string WorldMetaData::EncodeToString() const {
    Engine::BinaryWriter writer;
    WriteVersion(writer);
    Write(writer);
    return SerializationUtils::EncodeToString(writer.Bytes());
}

// Gives none for absent, empty or undecodable text. Bytes that decode but end too early fail in
// the reader with an exception instead.
std::optional<WorldMetaData> WorldMetaData::DecodeFromString(std::optional<std::string_view> str) {
    if (!str || str->empty()) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = SerializationUtils::DecodeFromString(str);
    if (!bytes) return std::nullopt;
    Engine::BinaryReader reader(*bytes);
    WorldMetaData meta;
    // Two differing version numbers do not end the decoding: the version becomes -1 and the lists
    // are still read.
    meta.version = ReadVersion(reader);
    meta.Read(reader);
    return meta;
}

// Replaces each '+' with a dot: "A.Outer+Inner" becomes "A.Outer.Inner".
std::string WorldMetaData::ToWriteableFullName(std::string_view typeFullName) {
    std::string name(typeFullName);
    std::replace(name.begin(), name.end(), '+', '.');
    return name;
}

// Starts every type at its last segment and lengthens only names that collide, one segment a
// round. "A.X", "B.X" and "A.Y" start as "X", "X" and "Y"; round 2 makes the first two "AX" and
// "BX", and "Y" stays short.
std::map<std::string, std::string> WorldMetaData::CreateShortNames() const {
    std::vector<std::string> names;
    for (const auto& meta : components) names.push_back(meta.fullName);
    for (const auto& meta : serializedStructs) names.push_back(meta.fullName);
    for (const auto& meta : buffers) names.push_back(meta.fullName);
    for (const auto& meta : enums) names.push_back(meta.fullName);
    // The primitives take part so that a saved type cannot share a short name with one unnoticed:
    // "Game.Int32" beside "System.Int32" grows to "GameInt32", and the primitive to "SystemInt32".
    for (PrimitiveKind kind : WorldMetaDataUtils::allowedPrimitiveTypes()) {
        names.emplace_back(WorldMetaDataUtils::TypeTag(kind));
    }

    std::map<std::string, std::string> shorts;
    int mostSegments = 1;
    for (const std::string& name : names) {
        // The full name is the key, so a type that stands in two of the lists counts as a repeat
        // and throws too.
        if (!shorts.emplace(name, ToShort(name, 0)).second) {
            throw ArgumentError("CreateShortNames: " + name + " appears twice");
        }
        // Segments are the dots plus one: "A.B.C" has two dots and so three segments. This bounds
        // how far a name can grow.
        mostSegments = std::max(mostSegments, static_cast<int>(std::count(name.begin(), name.end(), '.')) + 1);
    }
    // Rounds 0 and 1 give the same text, so colliding names first grow in round 2; past the
    // longest name nothing can change any more.
    for (int round = 1;; ++round) {
        std::unordered_map<std::string, int> uses;
        // Counted before any name changes in this round, so all names of a colliding group grow
        // together, even after the first of them has moved on.
        for (const auto& [name, shortName] : shorts) ++uses[shortName];
        bool collided = false;
        bool changed = false;
        for (auto& [name, shortName] : shorts) {
            if (uses[shortName] < 2) continue;
            collided = true;
            std::string grown = ToShort(name, round);
            changed = changed || grown != shortName;
            shortName = std::move(grown);
        }
        // The second test ends the loop for names that no round can separate: "A.B+C" and "A.B_C"
        // both stay "AB_C" from round 2 on, and round 3 stops because it is past their two
        // segments and changed nothing.
        if (!collided || (!changed && round > mostSegments)) break;
    }
    return shorts;
}

std::string WorldMetaData::ToString() const {
    std::string text = "metadata:\n";
    text += "version " + std::to_string(version) + "\n";
    AppendList(text, components, " components\n");
    AppendList(text, serializedStructs, " serializedStructs\n");
    AppendList(text, buffers, " buffers\n");
    AppendList(text, enums, " enums\n");
    return text;
}

// Each step feeds the hash so far into the next, so the version and the place of each list count,
// while the order of types inside a list does not.
std::int64_t WorldMetaData::GetHashCode64() const {
    std::int64_t h = Utils::ToHash(version);
    h = Utils::ToHash(ListHash(components), h);
    h = Utils::ToHash(ListHash(serializedStructs), h);
    h = Utils::ToHash(ListHash(buffers), h);
    h = Utils::ToHash(ListHash(enums), h);
    return h;
}

}  // namespace HalvernTools::ECSGame::DataMigration
