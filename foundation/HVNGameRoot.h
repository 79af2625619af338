#pragma once

// The toolkit's persistent root component, the start-up frame rate and the toolkit-wide settings.
// The game root derives from HVNGameRoot; when a scene holds no root, InitOnStart makes one after
// the first scene has loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "foundation/ComponentHasInstance.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class HVNGameRoot : public Engine::Component {
public:
    // The root registered last; set on every root creation and never cleared.
    [[nodiscard]] static HVNGameRoot* instance() noexcept { return registered.Get(); }

    // Registers the root: it becomes the instance, survives scene loads, and applies the start-up
    // frame rate. Derived roots call this first.
    void Awake() override;

    // Runs once per launch after the first scene has loaded: makes a root named "HVNGameRoot"
    // when no live one registered.
    static void InitOnStart();

private:
    static inline Engine::Handle<HVNGameRoot> registered;
};

class FrameRateSettings final : public SettingsScriptable<FrameRateSettings> {
public:
    bool defaultFPSEnabled = true;
    int defaultFPS = 60;
};

class FrameRate final {
public:
    static constexpr int HighFPS = 60;
    static constexpr int LowFPS = 30;
    [[nodiscard]] static FrameRateSettings& config() { return FrameRateSettings::instance(); }
    // Applies the start-up target frame rate: the stored "defaultFPSSet" value, else defaultFPS.
    static void Init();
};

class HVNSettings final : public SettingsScriptable<HVNSettings> {
public:
    float simulatedInternetDelay = 0.5f;   // seconds
    std::string appleAppId;
};

// State of the toolkit's editor window; nothing reads it while the game runs.
class HVNLocalSettings final : public SettingsScriptable<HVNLocalSettings> {
public:
    [[nodiscard]] bool inRepository() const override { return false; }

    bool showAllModules = false;
    bool alphabetOrder = false;
    std::string shownParentModuleDefine;
    bool HVNEditable = false;
    bool updatesShown = true;
    bool updatesShowOnlyNotCompleted = true;
    bool updatesShowOnlyRelevant = true;
    bool wizardShown = true;
    int wizardQuestionInd = 0;
    std::vector<std::uint8_t> wizardAnswers;   // 0 or 1 each; a packed bool vector has no addressable elements
    Engine::Handle<Engine::GameObject> openedTemplate;
};

// An optional persistent manager; the first one lives on, later duplicates destroy their object.
class HalvernManager final : public ComponentHasInstance<HalvernManager> {
public:
    static constexpr const char* AssetsFolder = "Assets";
    static constexpr const char* MainPluginName = "HalvernTools";
    static constexpr const char* MainPluginFolder = "Assets/HalvernTools";
    static constexpr const char* GeneratedFolder = "Assets/HalvernToolsGenerated";

    void Awake() override;
};

}  // namespace HalvernTools
