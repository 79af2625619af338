#include "debug/ConfigDebugView.h"

#include <algorithm>

#include "debug/LanscapeDebugPanelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigExportImport.h"
#include "foundation/ReflectionUtils.h"
#include "ui/FillParentRect.h"

namespace HalvernTools::DebugTools {

std::string ConfigDebugView::SortText(const BalanceSettingsBase& config) {
    const Engine::TypeInfo* type = config.GetTypeInfo();
    return config.gameObject().name() + " (" + (type != nullptr ? type->fullName : ReflectionUtils::ShortNameOf(typeid(config))) +
           ")";
}

void ConfigDebugView::AwakePlaying() {
    stored = this;
    const Engine::Handle<ConfigDebugView> self(this);
    ConfigExportImport::SetConfigValuesViewUpdater([self] {
        if (ConfigDebugView* page = self.Get()) page->UpdateConfigValuesView();
    });
    UpdateView();
}

void ConfigDebugView::OnDestroy() {
    if (stored.Get() == this) ConfigExportImport::SetConfigValuesViewUpdater({});
}

void ConfigDebugView::UpdateView() {
    if (Engine::Transform* parent = tabsParent.Get()) {
        const std::vector<Engine::Transform*> old = parent->children();
        for (Engine::Transform* child : old) {
            child->gameObject().SetActive(false);
            Engine::Runtime::Current().Destroy(&child->gameObject());
        }
    }
    if (TabView* tabs = tabsView.Get()) tabs->Clear();
    configEditors.clear();

    auto& configs = BalanceSettingsBase::instances();
    std::stable_sort(configs.begin(), configs.end(),
                     [](const Engine::Handle<BalanceSettingsBase>& a, const Engine::Handle<BalanceSettingsBase>& b) {
                         return SortText(*a) < SortText(*b);
                     });
    const ConfigEditorFromComponent* editorTemplate = tabTemplate.Get();
    TabView* tabs = tabsView.Get();
    const Engine::Button* buttonTemplate = tabButtonTemplate.Get();
    if (editorTemplate != nullptr) {
        // A snapshot: building an editor must not reorder the list being walked.
        const std::vector<Engine::Handle<BalanceSettingsBase>> shown = configs;
        for (const auto& handle : shown) {
            BalanceSettingsBase* config = handle.Get();
            if (config == nullptr) continue;
            ConfigEditorFromComponent& editor = Engine::Instantiate(*editorTemplate, tabsParent.Get());
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(&editor.transform())) FillParentRect::Fill(*rect);
            const std::string caption = ReflectionUtils::GetProperty<std::string>(*config, "tabName");
            if (tabs != nullptr && buttonTemplate != nullptr) tabs->AddTab(caption, editor.gameObject(), *buttonTemplate);
            editor.SetConfig(config);
            configEditors.emplace_back(&editor);
        }
    }
    if (tabs != nullptr) tabs->SetShownTab(tabs->startTabInd);
    LanscapeDebugPanelView::Init(transform());
}

void ConfigDebugView::UpdateConfigValuesView() {
    for (const auto& editor : configEditors) {
        if (ConfigEditorFromComponent* live = editor.Get()) live->Show();
    }
}

}  // namespace HalvernTools::DebugTools
