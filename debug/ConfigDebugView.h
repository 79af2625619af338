#pragma once

// The Config page of the developer panel: one sub-tab per live balance config, captioned by the
// config's tab name and ordered by "<object name> (<full class name>)", each with an editor of the
// config's members. The tabs are built when the page is created; configs that come or go later
// show after the page is built again (a rebuild fills the editors it already has anew). After a
// balance import the page re-reads every row without rebuilding them.

#include <vector>

#include "debug/DebugPanelConfigEditor.h"
#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "ui/TabView.h"

namespace HalvernTools::DebugTools {

class ConfigDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<Engine::Button> tabButtonTemplate;
    Engine::Handle<ConfigEditorFromComponent> tabTemplate;
    Engine::Handle<TabView> tabsView;
    Engine::Handle<Engine::Transform> tabsParent;
    std::vector<Engine::Handle<ConfigEditorFromComponent>> configEditors;

    // The page created last; absent once it is destroyed.
    [[nodiscard]] static ConfigDebugView* instance() noexcept { return stored.Get(); }

    [[nodiscard]] std::string module() const override { return "DEBUG_CONFIG"; }
    [[nodiscard]] std::string tab() const override { return "Config"; }
    [[nodiscard]] bool wholeTab() const override { return true; }

    void AwakePlaying() override;
    void OnDestroy() override;

    // Rebuilds every sub-tab.
    void UpdateView();
    // Re-reads every row of every editor.
    void UpdateConfigValuesView();

    // The text the sub-tabs are sorted by: "<object name> (<full class name>)".
    [[nodiscard]] static std::string SortText(const BalanceSettingsBase& config);

private:
    static void Destroy(Engine::GameObject& object);

    static inline Engine::Handle<ConfigDebugView> stored;
};

}  // namespace HalvernTools::DebugTools
