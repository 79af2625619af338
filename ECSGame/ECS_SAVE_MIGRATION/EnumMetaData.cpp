/*
 * Builds, stores and compares the description of one enumeration. CreateFromType fills it from
 * reflection data, while Write and Read carry it through a binary stream in one fixed field order,
 * so the two must change together. Comparison comes in two forms: a hash over name and values, and
 * membership tests on the value names alone.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/EnumMetaData.h"

#include <algorithm>

#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/UtilsHash.h"

namespace HalvernTools::ECSGame::DataMigration {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

EnumMetaData EnumMetaData::CreateFromType(const Engine::TypeInfo& type) {
    // Sorts a copy, so the registered type stays untouched. The stable sort keeps names that share
    // a number in their registered order.
    std::vector<Engine::EnumValue> byValue = type.enumValues;
    std::stable_sort(byValue.begin(), byValue.end(),
                     [](const Engine::EnumValue& a, const Engine::EnumValue& b) { return a.value < b.value; });
    EnumMetaData meta;
    meta.fullName = type.fullName;
    for (const Engine::EnumValue& value : byValue) meta.values.push_back(value.name);
    return meta;
}

void EnumMetaData::Write(Engine::BinaryWriter& writer) const {
    writer.WriteString(fullName);
    SerializationUtils::detail::WriteCount(values.size(), writer);
    for (const std::string& value : values) writer.WriteString(value);
}

void EnumMetaData::Read(Engine::BinaryReader& reader) {
    fullName = reader.ReadString();
    // Cleared before the count is checked, so a rejected count leaves the new name with no values.
    values.clear();
    const std::int32_t count = detail::ReadCount(reader, 1, "enumeration values");
    values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) values.push_back(reader.ReadString());
}

std::string EnumMetaData::PrintValues() const {
    if (values.empty()) return "NoItems";
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += values[i];
    }
    return text;
}

std::int64_t EnumMetaData::GetHashCode64() const {
    // Sorting a copy leaves values in numeric order; {"B", "A"} and {"A", "B"} then hash alike
    // under the same fullName.
    std::vector<std::string> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::int64_t listHash = Utils::ToHash(sorted, [](const std::string& value) {
        return Utils::ToHash(std::optional<std::string_view>(value));
    });
    return Utils::ToHash(listHash, Utils::ToHash(std::optional<std::string_view>(fullName)));
}

bool EnumMetaData::SameAs(const EnumMetaData& other) const {
    // Neither fullName nor order counts here.
    if (values.size() != other.values.size()) return false;
    return std::all_of(other.values.begin(), other.values.end(),
                       [this](const std::string& value) { return Contains(values, value); });
}

void EnumMetaData::GetDiffs(const EnumMetaData& oldEnum, const EnumMetaData& newEnum,
                            std::vector<std::string>& addedValues, std::vector<std::string>& removedValues) {
    // The output lists must not be either description's own values, as they are emptied before
    // those are read. A rename shows up in both: from {A, B} to {A, C}, C is added and B removed.
    addedValues.clear();
    removedValues.clear();
    for (const std::string& value : newEnum.values) {
        if (!Contains(oldEnum.values, value)) addedValues.push_back(value);
    }
    for (const std::string& value : oldEnum.values) {
        if (!Contains(newEnum.values, value)) removedValues.push_back(value);
    }
}

std::string EnumMetaData::ToString() const { return fullName + " (values:" + PrintValues() + ")"; }

}  // namespace HalvernTools::ECSGame::DataMigration
