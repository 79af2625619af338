/*
 * Turns the live balance configs into one text and applies such a text back to them. A record is
 * the class name with a colon, a line feed, the config's fields as JSON, and a blank line. Records
 * are matched to configs by position, not by name, so Export and Import both walk the sorted list
 * from GetBalanceSettings. Save, Load, Copy and Paste only choose where the text goes or comes
 * from. Import works record by record, so configs applied before a failure keep their new values.
 */
#include "foundation/ConfigExportImport.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/JsonFields.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/BalanceSettings.h"
#include "foundation/Errors.h"
#include "foundation/ReflectionNames.h"
#include "foundation/StringUtils.h"
#include "foundation/detail/TextOrder.h"

namespace HalvernTools {
namespace {

// Empty until SetConfigValuesViewUpdater sets it; Import calls it after each record it has
// applied.
std::function<void()> configValuesViewUpdater;

std::string ClassShortName(const BalanceSettingsBase& config) { return ReflectionUtils::ShortNameOf(typeid(config)); }

// Object references have no meaning outside this run: the text leaves them out, and an import
// never reads them, whatever a hand-edited or foreign text gives for one. Removes the config's
// references from its fields' JSON; the names of those it held.
std::vector<std::string> DropReferences(const Engine::TypeInfo& type, nlohmann::ordered_json& fields) {
    std::vector<std::string> dropped;
    if (!fields.is_object()) return dropped;
    for (const auto& [declaring, field] : type.AllFields()) {
        // The erase returns how many keys it removed, so only references that the JSON really held
        // are listed.
        if (field->type.kind == Engine::ValueKind::ObjectRef && fields.erase(field->name) > 0)
            dropped.push_back(field->name);
    }
    return dropped;
}

// The config's serialised fields without its object references.
std::string ConfigJson(const BalanceSettingsBase& config) {
    const Engine::TypeInfo* type = config.GetTypeInfo();
    if (type == nullptr) {
        Engine::Log::Error("ConfigExportImport: the class %s is not registered; its record is empty",
                           ClassShortName(config).c_str());
        // An empty object still makes a record, so the number of records stays equal to the number
        // of configs, which the start-up import compares.
        return "{}";
    }
    nlohmann::ordered_json fields = Engine::FieldsToJson(*type, &config);
    (void)DropReferences(*type, fields);
    return Engine::WriteCompact(fields);
}

// Overwrites the config's fields from one record's JSON; false (logged) when it cannot. A key the
// config does not know (a field renamed or removed since the text was saved) is skipped with a
// warning, so an older file still applies everything else.
bool ApplyRecord(BalanceSettingsBase& config, std::string_view json, int recordInd) {
    const std::string context =
        "ConfigExportImport: record " + std::to_string(recordInd) + " (" + ClassShortName(config) + ")";
    const Engine::TypeInfo* type = config.GetTypeInfo();
    if (type == nullptr) {
        Engine::Log::Error("%s: the class is not registered", context.c_str());
        return false;
    }
    Engine::JsonParseResult parsed = Engine::ParseJson(json);
    if (!parsed.ok()) {
        Engine::Log::Error("%s: %s", context.c_str(), parsed.error.c_str());
        return false;
    }
    // The references are taken out before FieldsFromJson runs, so it has no such key to read and
    // the config keeps the objects it points to.
    for (const std::string& name : DropReferences(*type, parsed.value)) {
        Engine::Log::Warning(
            "%s: the field '%s' refers to an object; a balance text never sets references, it keeps its value",
            context.c_str(), name.c_str());
    }
    std::vector<std::string> skipped;
    const std::vector<std::string> problems =
        Engine::FieldsFromJson(*type, &config, parsed.value, {}, context, &skipped);
    for (const std::string& key : skipped) {
        Engine::Log::Warning("%s: the field '%s' is unknown; skipped", context.c_str(), key.c_str());
    }
    for (const std::string& problem : problems) Engine::Log::Error("%s", problem.c_str());
    // Unknown keys only warn and do not count here; a single entry in problems makes the result
    // false, and Import then stops.
    return problems.empty();
}

}  // namespace

std::string ConfigExportImport::path() { return Engine::Application::persistentDataPath() + "/" + fileName; }

bool ConfigExportImport::saveExists() {
    // The error_code overload makes a failed lookup answer false instead of throwing.
    std::error_code error;
    return std::filesystem::exists(path(), error);
}

std::vector<BalanceSettingsBase*> ConfigExportImport::GetBalanceSettings() {
    std::vector<std::pair<std::string, BalanceSettingsBase*>> named;
    for (const auto& config : BalanceSettingsBase::instances()) {
        BalanceSettingsBase* live = config.Get();
        if (live == nullptr) continue;   // a settings asset that has gone
        if (dynamic_cast<const ILocationBalanceSettings*>(live) != nullptr) continue;
        named.emplace_back(ClassShortName(*live), live);
    }
    // This order is what pairs records with configs, so changing the comparison would make older
    // texts land on the wrong classes. Configs whose names compare equal keep their registry
    // order.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return detail::CompareText(a.first, b.first) < 0; });
    std::vector<BalanceSettingsBase*> result;
    result.reserve(named.size());
    for (const auto& entry : named) result.push_back(entry.second);
    return result;
}

std::string ConfigExportImport::Export() {
    std::string text;
    for (const BalanceSettingsBase* config : GetBalanceSettings()) {
        text += ClassShortName(*config);
        text += ":\n";
        text += ConfigJson(*config);
        text += "\n\n";
    }
    return text;
}

void ConfigExportImport::Import(std::optional<std::string_view> source) {
    if (!source || source->empty()) return;
    std::string text;
    text.reserve(source->size() + 2);
    for (const char c : *source) {
        // Dropping carriage returns lets a text with CRLF line ends match the "\n\n" and ":\n"
        // searches below.
        if (c != '\r') text += c;
    }
    // The last record needs its end mark even when the trailing blank line was lost in copying. A
    // text that ends in one line feed gets three in a row; the search takes the first two and the
    // spare one is never read.
    if (!text.ends_with("\n\n")) text += "\n\n";

    // Each record runs from offset to its "\n\n"; its JSON starts after the first ":\n".
    std::size_t offset = 0;
    int recordInd = 0;
    const std::vector<BalanceSettingsBase*> configs = GetBalanceSettings();
    // Handles are kept instead of pointers because ValuesChanged listeners and the view updater
    // run between records and might destroy a config that is still to come.
    const std::vector<Engine::Handle<BalanceSettingsBase>> handles(configs.begin(), configs.end());
    for (const Engine::Handle<BalanceSettingsBase>& config : handles) {
        const std::size_t end = text.find("\n\n", offset);
        const std::size_t nameEnd = text.find(":\n", offset);
        if (end == std::string::npos) {
            Engine::Log::Error("ConfigExportImport: the text ends after %d records, %d configs are left unchanged",
                               recordInd, static_cast<int>(handles.size()) - recordInd);
            return;
        }
        // A ":\n" found beyond end belongs to a later record, so this one has no name line. The
        // name itself is not compared with the config's class.
        if (nameEnd == std::string::npos || nameEnd > end) {
            Engine::Log::Error("ConfigExportImport: record %d has no \"Name:\" line; the import stops there",
                               recordInd);
            return;
        }
        // The length takes in the first line feed of the separator, which JSON allows as trailing
        // whitespace. For "A:\n{}\n\n", nameEnd is 1 and end is 5, so the view starts at 3, holds
        // "{}" and a line feed, and the next record starts at 7.
        const std::string_view json = std::string_view(text).substr(nameEnd + 2, end - nameEnd - 1);
        offset = end + 2;
        const int ind = recordInd++;
        BalanceSettingsBase* live = config.Get();
        // The offset and index have already moved past this record, so the configs after a
        // destroyed one still get their own records.
        if (live == nullptr) continue;
        if (!ApplyRecord(*live, json, ind)) return;
        BalanceSettingsBase::ValuesChanged().Invoke(*live);
        if (configValuesViewUpdater) configValuesViewUpdater();
    }
}

int ConfigExportImport::GetConfigsCount(std::optional<std::string_view> text) {
    if (!text || text->empty()) return -1;
    // Blank-line separators are counted, not names. Export ends each record with one, and JSON
    // escapes line feeds inside strings, so a text exported from three configs gives 3.
    return StringUtils::Count(*text, "\n\n");
}

std::optional<std::string> ConfigExportImport::TryReadFile() {
    Engine::Files::ReadResult<std::string> file = Engine::Files::Read(path(), maxFileBytes);
    // Only an unreadable file is logged. Any other outcome without text, such as having no saved
    // file, quietly gives none.
    if (file.outcome == Engine::Files::ReadOutcome::Unreadable) {
        Engine::Log::Error("ConfigExportImport: '%s' %s; the balance values stay as they are",
                           Engine::Files::ShownPath(path()).c_str(), file.problem.c_str());
    }
    if (!file.read()) return std::nullopt;
    return std::move(file.bytes);
}

void ConfigExportImport::Save() {
    // A failed write is thrown to the caller, unlike a failed read, which is logged and leaves the
    // values alone.
    const std::string error = Engine::Files::WriteAtomically(path(), Export());
    if (!error.empty())
        throw ToolkitError("ConfigExportImport: cannot save '" + Engine::Files::ShownPath(path()) + "': " + error);
}

// Without a readable file Import receives none and returns at once, so the configs stay unchanged.
void ConfigExportImport::Load() { Import(TryReadFile()); }

void ConfigExportImport::Copy() { StringUtils::CopyToClipboard(Export()); }

void ConfigExportImport::Paste() { Import(StringUtils::PasteFromClipboard()); }

// Removing a file that does not exist is no error; other failures throw
// std::filesystem::filesystem_error.
void ConfigExportImport::ClearSave() { std::filesystem::remove(path()); }

// Replaces the previous updater; an empty function turns the notification off.
void ConfigExportImport::SetConfigValuesViewUpdater(std::function<void()> updater) {
    configValuesViewUpdater = std::move(updater);
}

}  // namespace HalvernTools
