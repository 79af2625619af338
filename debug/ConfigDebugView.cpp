#include "debug/ConfigDebugView.h"

#include <algorithm>

#include "debug/LanscapeDebugPanelView.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigExportImport.h"
#include "foundation/ReflectionMembers.h"
#include "foundation/ReflectionNames.h"
#include "foundation/UtilsSort.h"
#include "ui/FillParentRect.h"

namespace HalvernTools::DebugTools {

std::string ConfigDebugView::SortText(const BalanceSettingsBase& config) {
    const Engine::TypeInfo* type = config.GetTypeInfo();
    return config.gameObject().name() + " (" +
           (type != nullptr ? type->fullName : ReflectionUtils::ShortNameOf(typeid(config))) + ")";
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
    // The editors of the last build are filled anew in the new order; anything else under the
    // tabs' parent goes, and so do editors left over.
    std::vector<Engine::Handle<ConfigEditorFromComponent>> spare = std::move(configEditors);
    configEditors.clear();
    if (Engine::Transform* parent = tabsParent.Get()) {
        const std::vector<Engine::Transform*> old = parent->children();
        for (Engine::Transform* child : old) {
            const bool reused = std::any_of(spare.begin(), spare.end(),
                                            [child](const Engine::Handle<ConfigEditorFromComponent>& editor) {
                                                return editor && &editor->transform() == child;
                                            });
            if (!reused) Destroy(child->gameObject());
        }
    }
    TabView* tabs = tabsView.Get();
    if (tabs != nullptr) tabs->Clear();

    // In the toolkit's order for texts people read, as the balance text's records are: "apple"
    // before "Banana", not the order of the bytes.
    auto& configs = BalanceSettingsBase::instances();
    Utils::SortBy(configs, [](const Engine::Handle<BalanceSettingsBase>& config) {
        const BalanceSettingsBase* live = config.Get();
        return live != nullptr ? SortText(*live) : std::string();
    });
    const ConfigEditorFromComponent* editorTemplate = tabTemplate.Get();
    const Engine::Button* buttonTemplate = tabButtonTemplate.Get();
    // A snapshot: building an editor must not reorder the list being walked.
    const std::vector<Engine::Handle<BalanceSettingsBase>> shown = configs;
    std::size_t next = 0;
    for (const auto& handle : shown) {
        BalanceSettingsBase* config = handle.Get();
        if (config == nullptr || editorTemplate == nullptr) continue;
        if (config->GetTypeInfo() == nullptr) {
            // Its members cannot be read by name, so it gets no editor.
            Engine::Log::Error("Config page: the class %s of config '%s' is not registered; it has no tab",
                               ReflectionUtils::ShortNameOf(typeid(*config)).c_str(),
                               config->gameObject().name().c_str());
            continue;
        }
        ConfigEditorFromComponent* editor = nullptr;
        while (editor == nullptr && next < spare.size()) editor = spare[next++].Get();
        if (editor == nullptr) editor = &Engine::Instantiate(*editorTemplate, tabsParent.Get());
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&editor->transform())) FillParentRect::Fill(*rect);
        const std::string caption = ReflectionUtils::GetProperty<std::string>(*config, "tabName");
        if (tabs != nullptr && buttonTemplate != nullptr) tabs->AddTab(caption, editor->gameObject(), *buttonTemplate);
        editor->SetConfig(config);
        configEditors.emplace_back(editor);
    }
    for (; next < spare.size(); ++next) {
        if (ConfigEditorFromComponent* left = spare[next].Get()) Destroy(left->gameObject());
    }
    if (tabs != nullptr) tabs->SetShownTab(tabs->startTabInd);
    LanscapeDebugPanelView::Init(transform());
}

void ConfigDebugView::Destroy(Engine::GameObject& object) {
    // Destroying waits for the frame's end; the object is hidden at once.
    object.SetActive(false);
    Engine::Runtime::Current().Destroy(&object);
}

void ConfigDebugView::UpdateConfigValuesView() {
    for (const auto& editor : configEditors) {
        if (ConfigEditorFromComponent* live = editor.Get()) live->Show();
    }
}

}  // namespace HalvernTools::DebugTools
