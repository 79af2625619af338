#pragma once

// The toolkit modules' own pages of the developer panel:
//   TouchesDebugView: a toggle for the touch view's finger markers (unbound without a touch view).
//   ShareDebugView: shares the typed text and title and logs the outcome.
//   InternetDebugView: edits the simulated internet delay in seconds; text that is not a
//     number changes nothing.
//   WindowsDebugView: closes every shown window.
//   AdsDebugView, RateAppAdvancedDebugView, LocalizationDebugView: their modules are switched
//     off in this build; the pages only take their place in the panel.

#include <string>

#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class TouchesDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<Engine::Toggle> debugCursorToggle;

    [[nodiscard]] std::string tab() const override { return CommonTab; }
    [[nodiscard]] std::string module() const override { return "TOUCHES"; }
    void AwakePlaying() override;
};

class ShareDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<Engine::InputField> sharedTextInput;
    Engine::Handle<Engine::InputField> sharedTitleInput;
    Engine::Handle<Engine::Button> shareButton;

    [[nodiscard]] std::string tab() const override { return CommonTab; }
    [[nodiscard]] std::string module() const override { return "SHARE"; }
    void AwakePlaying() override;
    void OnSharePressed();

private:
    Engine::Connection shareClicked;
};

class InternetDebugView final : public DebugPanelItemView {
public:
    Engine::Handle<Engine::InputField> input;

    [[nodiscard]] DebugPanelPlace whereToShow() const override { return {HVNModuleDebugPanel::CommonTab, "internet"}; }
    void OnEnablePlaying() override;

private:
    int editHandler = 0;
};

class WindowsDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> closeWindows;

    [[nodiscard]] std::string tab() const override { return CommonTab; }
    [[nodiscard]] std::string module() const override { return "WINDOWS"; }
    void AwakePlaying() override;
};

class AdsDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<Engine::GameObject> maxSDKParent;
    Engine::Handle<Engine::GameObject> gmaSDKParent;
    Engine::Handle<Engine::Toggle> rewardedAvailable;
    Engine::Handle<Engine::Toggle> interstitialAvailable;
    Engine::Handle<Engine::Toggle> bannerAvailable;
    Engine::Handle<Engine::Toggle> mockedUnavailable;
    Engine::Handle<Engine::Label> adSourceTitle;
    Engine::Handle<Engine::Label> rewardedSuccesses;
    Engine::Handle<Engine::Label> rewardedFails;
    Engine::Handle<Engine::Label> interstitialSuccesses;
    Engine::Handle<Engine::Label> internet;
    Engine::Handle<Engine::Button> realAds;
    Engine::Handle<Engine::Button> mockedAds;
    Engine::Handle<Engine::Button> omitAds;

    [[nodiscard]] std::string tab() const override { return "Ads"; }
    [[nodiscard]] std::string module() const override { return "ADS"; }
    [[nodiscard]] bool wholeTab() const override { return true; }
};

class RateAppAdvancedDebugView final : public ECSModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> timeoutButton;
    Engine::Handle<Engine::Label> label;

    [[nodiscard]] std::string tab() const override { return "ECS"; }
    [[nodiscard]] std::string module() const override { return "RATE_APP_ADVANCED"; }
};

class LocalizationDebugView final : public HVNModuleDebugPanel {
public:
    [[nodiscard]] std::string tab() const override { return CommonTab; }
    [[nodiscard]] std::string module() const override { return "LOCALIZATION"; }
};

}  // namespace HalvernTools::DebugTools
