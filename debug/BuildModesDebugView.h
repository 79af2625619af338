#pragma once

// The panel page that switches the build mode (develop, test, release) while the app runs. The
// new mode holds until the app ends and is not stored.

#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/BuildMode.h"

namespace HalvernTools::DebugTools {

class BuildModesDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> developButton;
    Engine::Handle<Engine::Button> testButton;
    Engine::Handle<Engine::Button> releaseButton;
    Engine::Handle<Engine::GameObject> developParent;
    Engine::Handle<Engine::GameObject> testParent;
    Engine::Handle<Engine::GameObject> releaseParent;

    [[nodiscard]] std::string module() const override { return "BUILD_MODES"; }
    [[nodiscard]] std::string tab() const override { return CommonTab; }

    // Writes the mode into the build-mode settings, then refreshes the marks.
    void SetMode(BuildModeType mode);

    void OnEnablePlaying() override;

private:
    void Bind(const Engine::Handle<Engine::Button>& button, Engine::Connection& listener, BuildModeType mode);
    void UpdateMarks();

    Engine::Connection developListener;
    Engine::Connection testListener;
    Engine::Connection releaseListener;
};

}  // namespace HalvernTools::DebugTools
