/*
 * Describes one structure type by its full name and its pairs of type name and field name, built
 * from reflection data or read back from a save. Write and Read mirror each other, so a change to
 * the order in one needs the same change in the other. The hash also decides equality: Equals
 * compares its low 32 bits, so whatever enters the hash settles which descriptions count as the
 * same.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/SerializedStructMetaData.h"

#include <algorithm>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/UtilsHash.h"

namespace HalvernTools::ECSGame::DataMigration {

SerializedStructMetaData SerializedStructMetaData::CreateFromType(const Engine::TypeInfo& type) {
    SerializedStructMetaData meta;
    meta.fullName = type.fullName;
    for (const Engine::FieldInfo& field : WorldMetaDataUtils::GetFieldsToSerialize(type)) {
        meta.fields.emplace_back(WorldMetaDataUtils::FieldTypeFullName(field.type), field.name);
    }
    return meta;
}

void SerializedStructMetaData::Write(Engine::BinaryWriter& writer) const {
    writer.WriteString(fullName);
    SerializationUtils::detail::WriteCount(fields.size(), writer);
    for (const auto& [typeName, fieldName] : fields) {
        writer.WriteString(typeName);
        writer.WriteString(fieldName);
    }
}

// Replaces the object's contents piece by piece, so a throw midway leaves it partly read.
void SerializedStructMetaData::Read(Engine::BinaryReader& reader) {
    fullName = reader.ReadString();
    fields.clear();
    // Each field is at least two empty strings.
    const std::int32_t count = detail::ReadCount(reader, 2, "fields");
    // Reserving is reasonable only after the count check: a negative count would turn into a huge
    // size here.
    fields.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Two named locals fix the reading order; as arguments of one call, the two reads could
        // run in either order and swap type and name.
        std::string typeName = reader.ReadString();
        std::string fieldName = reader.ReadString();
        fields.emplace_back(std::move(typeName), std::move(fieldName));
    }
}

std::string SerializedStructMetaData::GetFieldTypeFullName(std::string_view fieldName, bool logErrors) const {
    for (const auto& [typeName, name] : fields) {
        if (name == fieldName) return typeName;
    }
    // The name is a view without a guaranteed terminator, hence the explicit length in the format.
    if (logErrors) {
        Engine::Log::Error("cant find field %.*s type, it does not exist in %s", static_cast<int>(fieldName.size()),
                           fieldName.data(), fullName.c_str());
    }
    return {};
}

std::int64_t SerializedStructMetaData::GetHashCode64() const {
    const auto text = [](const std::string& value) { return Utils::ToHash(std::optional<std::string_view>(value)); };
    // Sorts pointers, which leaves the declaration order of the fields untouched and copies no
    // strings.
    std::vector<const std::pair<std::string, std::string>*> sorted;
    sorted.reserve(fields.size());
    for (const auto& field : fields) sorted.push_back(&field);
    // Fields declared as b, a hash like a, b. The stable sort keeps fields of equal name in their
    // declared order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->second < b->second; });
    const std::int64_t listHash = Utils::ToHash(sorted, [&text](const std::pair<std::string, std::string>* field) {
        return Utils::ToHash(text(field->second), text(field->first));
    });
    return Utils::ToHash(listHash, text(fullName));
}

std::string SerializedStructMetaData::ToString() const {
    std::string text = fullName + " (fields:";
    if (fields.empty()) text += "NoItems";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ", ";
        text += fields[i].first + " " + fields[i].second;
    }
    return text + ")";
}

}  // namespace HalvernTools::ECSGame::DataMigration
