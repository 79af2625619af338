#pragma once

// Build modes (develop, test, release), which switch developer behaviour on and off, and the
// one-line build description used in developer mails and on the logs page.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

enum class BuildModeType { Develop = 0, Test = 1, Release = 2 };
enum class HowToApply { AutoSetup = 0, ReleaseCheck = 1, Ignore = 2 };
enum class HowToApplyCantSetup { ReleaseCheck = 0, Ignore = 1 };
enum class TargetPlatform { IOS = 0, Android = 1 };

// The mode this build was made in (a build-time choice), used where no asset says otherwise.
[[nodiscard]] BuildModeType CompiledBuildMode() noexcept;
[[nodiscard]] const char* BuildModeName(BuildModeType mode) noexcept;

// An editor-side project check; nothing reads it at run time.
struct ProjectSettingItemConfig {
    HowToApply howToApply = HowToApply::AutoSetup;
    std::string settingName;
};

class BuildModeSettings final : public SettingsScriptable<BuildModeSettings> {
public:
    [[nodiscard]] std::optional<std::string> SubFolder() const override { return "BuildMode"; }

    // The build's own mode unless the packaged asset or the developer panel says otherwise.
    BuildModeType _mode = CompiledBuildMode();
    bool IOSEnabled = true;
    bool AndroidEnabled = true;
    std::string releaseErrors;
    std::vector<ProjectSettingItemConfig> configs;

    [[nodiscard]] static BuildModeType mode();
    [[nodiscard]] static bool develop() { return mode() == BuildModeType::Develop; }
    [[nodiscard]] static bool test() { return mode() == BuildModeType::Test; }
    [[nodiscard]] static bool release() { return mode() == BuildModeType::Release; }
    [[nodiscard]] bool PlatformEnabled(TargetPlatform platform) const {
        return platform == TargetPlatform::IOS ? IOSEnabled : AndroidEnabled;
    }
};

class BuildMode final {
public:
    [[nodiscard]] static bool develop() { return BuildModeSettings::develop(); }
    [[nodiscard]] static bool test() { return BuildModeSettings::test(); }
    [[nodiscard]] static bool release() { return BuildModeSettings::release(); }
    [[nodiscard]] static BuildModeType type() { return BuildModeSettings::mode(); }
};

// The save-data version; the save writer puts it into the save file's header.
class DataVersion final : public SettingsScriptable<DataVersion> {
public:
    int _versionInd = 1;
    [[nodiscard]] static int versionInd();
};

// Build facts written by the build tooling and completed at start-up.
class BuildInfo final : public SettingsScriptable<BuildInfo> {
public:
    [[nodiscard]] bool inRepository() const override { return false; }

    std::string branch;
    std::string commitHash;
    std::string buildVersion;
    std::string builtFrom;
    std::string cloudBuildTargetName;
    std::string cloudBuildNumber;
    std::string dateString;
    bool isCloud = false;
    bool readyToRelease = false;

    // "Editor" inside the editor, else the run-time platform's name.
    [[nodiscard]] std::string platform() const;
    [[nodiscard]] std::string commitHashShort() const;
    [[nodiscard]] std::string dataVersion() const;
    [[nodiscard]] std::string readyToReleaseString() const { return readyToRelease ? "RTR" : "NFR"; }
    // The build description, e.g. "1.2(34)-1-Release-RTR-Android-0123456789-Cloud#34-05.03.26".
    [[nodiscard]] std::string ToString() const;
    // Today's local date as "dd.MM.yy".
    [[nodiscard]] static std::string CreateDateStringNow();
};

// Computes the build description once per run, from the BuildInfo asset and the optional
// packaged cloud-build manifest "CloudBuildManifest.json".
class BuildInfoManager final {
public:
    [[nodiscard]] static const std::string& buildInfo();
    [[nodiscard]] static const std::optional<std::string>& cloudManifest();
    // The manifest value for the key as text; empty when there is no manifest, key or value.
    [[nodiscard]] static std::string GetStringFromManifest(const std::string& key);
    [[nodiscard]] static BuildInfo& settings() { return BuildInfo::instance(); }
    // The manifest's values by key when it is a JSON object, else none. A text value stands as it
    // is, a null value is none, any other value is its compact JSON text ("buildNumber": 57 is "57").
    using ManifestDict = std::map<std::string, std::optional<std::string>>;
    [[nodiscard]] static const std::optional<ManifestDict>& manifestDict();
};

}  // namespace HalvernTools
