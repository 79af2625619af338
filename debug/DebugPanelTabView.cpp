/*
 * Orders a tab's page templates and instantiates them when the tab is enabled. SetItems must
 * supply the templates before an enabling can build anything. The first template after sorting
 * decides the layout for the whole tab: either it alone fills the single-page area, or every live
 * template goes into the list.
 */
#include "debug/DebugPanelTabView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "debug/DebugPanelItemView.h"
#include "debug/LanscapeDebugPanelView.h"
#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "ui/FillParentRect.h"

namespace HalvernTools::DebugTools {

void DebugPanelTabView::SetItems(std::vector<Engine::Handle<DebugPanelItemView>> pageTemplates) {
    // Empty handles go first because the comparison below dereferences both sides.
    std::erase_if(pageTemplates, [](const Engine::Handle<DebugPanelItemView>& page) { return !page; });
    // Stable, so pages of equal priority keep their given order: A at 0, B at -1, C at 0 become B,
    // A, C.
    std::stable_sort(pageTemplates.begin(), pageTemplates.end(),
                     [](const Engine::Handle<DebugPanelItemView>& a, const Engine::Handle<DebugPanelItemView>& b) {
                         return a->sortPriority() < b->sortPriority();
                     });
    templates = std::move(pageTemplates);
}

void DebugPanelTabView::OnEnable() {
    // Built once, on the first showing that has pages; later showings keep what was built.
    if (items || templates.empty() || !templates.front()) return;
    Build();
}

void DebugPanelTabView::Build() {
    // Having a value, even an empty list, is what marks the tab as built, so OnEnable won't build
    // it again.
    items.emplace();
    const DebugPanelItemView& first = *templates.front();
    const bool whole = first.wholeTab();
    if (Engine::GameObject* list = multipleItemsParentSceneObject.Get()) list->SetActive(!whole);
    if (Engine::Transform* single = singleItemParent.Get()) single->gameObject().SetActive(whole);

    if (whole) {
        DebugPanelItemView& page = Engine::Instantiate(first, singleItemParent.Get());
        items->emplace_back(&page);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&page.transform())) FillParentRect::Fill(*rect);
        // The other templates are not instantiated, only named in the error.
        if (templates.size() > 1) {
            std::string names;
            for (const auto& pageTemplate : templates) {
                if (!names.empty()) names += ", ";
                if (pageTemplate) names += pageTemplate->gameObject().name();
            }
            Engine::Log::Error("%s", ("Debug panel tab " + first.whereToShow().first +
                                      " should have only one tab, but has " + names)
                                         .c_str());
        }
    } else {
        Engine::Transform* list = multipleItemsParentTransform.Get();
        for (const auto& pageTemplate : templates) {
            // A template may have been destroyed since SetItems filtered the list.
            if (!pageTemplate) continue;
            // The header is created before its page so that it precedes it in the list. Without a
            // header template, pages are added uncaptioned.
            if (const DebugPanelItemHeader* headerView = headerTemplate.Get()) {
                DebugPanelItemHeader& header = Engine::Instantiate(*headerView, list);
                if (Engine::Label* label = header.header.Get()) label->text = pageTemplate->whereToShow().second;
            }
            items->emplace_back(&Engine::Instantiate(*pageTemplate, list));
        }
    }
    LanscapeDebugPanelView::Init(transform());
}

}  // namespace HalvernTools::DebugTools
