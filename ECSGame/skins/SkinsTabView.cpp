#include "ECSGame/skins/SkinsTabView.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/UtilsTemplates.h"

namespace HalvernTools::ECSGame {

void SkinsTabView::UpdateView() {
    SkinItemView* templateView = slotTemplate.Get();
    if (templateView == nullptr) {
        Engine::Log::Error("SkinsTabView: '%s' has no slot template", gameObject().name().c_str());
        return;
    }
    // The synchroniser would fail on a slot whose object is gone; such a slot is no longer ours.
    std::erase_if(shownItems, [](const Engine::Handle<SkinItemView>& item) { return !item; });
    const std::vector<const SkinViewConfig*> configs = viewConfigs();
    Utils::UpdateTemplatesList<SkinItemView>(
        shownItems, configs, *templateView, slotsParent.Get(),
        [](const SkinViewConfig* const& config, SkinItemView& item) { item.Show(*config); }, true);
}

void SkinsTabView::SetActiveTab(bool active) {
    isActiveTab = active;
    UpdateView();
}

}  // namespace HalvernTools::ECSGame
