/*
 * Decides which build mode is in force and puts together the one-line build description. The mode
 * comes from the live settings asset, or from the compiled value when there is no runtime or
 * asset. The description is made by EnsureManager on the first query in a runtime: it reads the
 * cloud manifest, copies its values into the BuildInfo asset and formats the line from that asset.
 * BuildInfoManager::settings() does not run this step, so before another query it can show the
 * asset without the manifest's values.
 */
#include "foundation/BuildMode.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

#ifndef POMVALE_BUILD_MODE_VALUE
#define POMVALE_BUILD_MODE_VALUE 0
#endif

namespace HalvernTools {
namespace {

using Json = nlohmann::ordered_json;

// What the manager computed, for the runtime it computed it in.
struct ManagerState {
    // EnsureManager compares this with the current runtime's serial to tell whether the other
    // fields still hold.
    std::uint64_t runtimeSerial = 0;
    std::optional<std::string> manifest;
    std::optional<BuildInfoManager::ManifestDict> dict;
    std::string description;
};

ManagerState state;

std::optional<BuildInfoManager::ManifestDict> ReadManifest(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into no dictionary.
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    BuildInfoManager::ManifestDict dict;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_null()) {
            dict.insert_or_assign(key, std::nullopt);
        } else {
            // A string is taken with get because dump would keep its quotation marks.
            dict.insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    return dict;
}

// The manifest value for the key as text, from the state as it stands (also while it is made).
std::string ManifestText(const ManagerState& current, const std::string& key) {
    if (!current.dict) return "";
    const auto found = current.dict->find(key);
    return found == current.dict->end() ? "" : found->second.value_or("");
}

ManagerState& EnsureManager() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (state.runtimeSerial == runtime.serial()) return state;
    state = ManagerState{};
    // Set before the values are made, so a nested call from the work below gets the state as it
    // stands instead of starting over.
    state.runtimeSerial = runtime.serial();
    state.manifest = runtime.resources().LoadText("CloudBuildManifest.json");
    BuildInfo& info = BuildInfo::instance();
    info.isCloud = state.manifest.has_value();
    if (info.isCloud) {
        state.dict = ReadManifest(*state.manifest);
        info.commitHash = ManifestText(state, "scmCommitId");
        info.branch = ManifestText(state, "scmBranch");
        info.cloudBuildNumber = ManifestText(state, "buildNumber");
        info.builtFrom = "Cloud#" + info.cloudBuildNumber;
        info.cloudBuildTargetName = ManifestText(state, "cloudBuildTargetName");
        // "0" counts as no version of its own: with manifest build number 57 the description then
        // reads "(57)" after the application version. Any other buildVersion is kept.
        if (info.buildVersion == "0") info.buildVersion = info.cloudBuildNumber;
    } else {
        info.cloudBuildNumber = "-1";
        info.cloudBuildTargetName = "";
    }
    // This must follow the assignments above, since ToString reads the commit hash, build version
    // and origin from the asset.
    state.description = info.ToString();
    // A release build that is not marked ready is only logged as an error; the description is
    // still returned.
    if (BuildModeSettings::release() && !info.readyToRelease) {
        Engine::Log::Error("Release check errors exist:\n%s", BuildModeSettings::instance().releaseErrors.c_str());
    }
    return state;
}

}  // namespace

BuildModeType CompiledBuildMode() noexcept {
    // A value other than 1 or 2, including the default 0 set above, means Develop.
    switch (POMVALE_BUILD_MODE_VALUE) {
        case 1: return BuildModeType::Test;
        case 2: return BuildModeType::Release;
        default: return BuildModeType::Develop;
    }
}

const char* BuildModeName(BuildModeType mode) noexcept {
    switch (mode) {
        case BuildModeType::Develop: return "Develop";
        case BuildModeType::Test: return "Test";
        case BuildModeType::Release: return "Release";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Develop";
}

BuildModeType BuildModeSettings::mode() {
    // The settings instance is asked for only when a runtime exists, so the mode can also be
    // queried before start-up or after shutdown.
    if (Engine::Runtime::CurrentOrNull() == nullptr) return CompiledBuildMode();
    const BuildModeSettings& settings = instance();
    return Engine::Object::IsAlive(&settings) ? settings._mode : CompiledBuildMode();
}

int DataVersion::versionInd() {
    if (Engine::Runtime::CurrentOrNull() == nullptr) return 0;
    return instance()._versionInd;
}

std::string BuildInfo::platform() const {
    return Engine::Application::isEditor() ? "Editor" : Engine::Application::platformName();
}

// A hash shorter than ten characters comes back whole, and an empty one stays empty.
std::string BuildInfo::commitHashShort() const { return commitHash.substr(0, 10); }

std::string BuildInfo::dataVersion() const { return std::to_string(DataVersion::versionInd()); }

std::string BuildInfo::ToString() const {
    return Engine::Application::version() + "(" + buildVersion + ")-" + std::to_string(DataVersion::versionInd()) +
           "-" + BuildModeName(BuildModeSettings::mode()) + "-" + readyToReleaseString() + "-" + platform() + "-" +
           commitHashShort() + "-" + builtFrom + "-" + dateString;
}

std::string BuildInfo::CreateDateStringNow() {
    const Engine::DateTimeParts date = Engine::BreakDownTicks(Engine::WallClock::Current().LocalNowTicks());
    char text[32];
    // The year is cut by text, dropping its first two digits: 2026 becomes "26".
    std::snprintf(text, sizeof text, "%02d.%02d.%s", date.day, date.month, std::to_string(date.year).substr(2).c_str());
    return text;
}

const std::string& BuildInfoManager::buildInfo() { return EnsureManager().description; }

const std::optional<std::string>& BuildInfoManager::cloudManifest() { return EnsureManager().manifest; }

const std::optional<BuildInfoManager::ManifestDict>& BuildInfoManager::manifestDict() { return EnsureManager().dict; }

std::string BuildInfoManager::GetStringFromManifest(const std::string& key) {
    return ManifestText(EnsureManager(), key);
}

}  // namespace HalvernTools
