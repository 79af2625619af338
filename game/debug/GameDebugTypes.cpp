#include "game/debug/GameDebugTypes.h"

#include "debug/DebugPanelItemView.h"
#include "engine/reflect/Registration.h"
#include "game/debug/PomvaleDebugPanelTab.h"

namespace Pomvale {

void RegisterGameDebugTypes(Engine::TypeRegistry& registry) {
    // The page is listed with the developer tools' pages: naming their group again adds it at the
    // group's end, the place it holds in the registry's order.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.DebugTools");

    registry.Class<PomvaleDebugPanelTab, HalvernTools::DebugTools::DebugPanelItemView>("Pomvale.PomvaleDebugPanelTab")
        .Field(HT_MEMBER(PomvaleDebugPanelTab, cameraIndex))
        .Field(HT_MEMBER(PomvaleDebugPanelTab, skinSetButtons))
        .Field(HT_MEMBER(PomvaleDebugPanelTab, changeSkinBtn))
        .Method("PreviousCamera", &PomvaleDebugPanelTab::PreviousCamera)
        .Method("NextCamera", &PomvaleDebugPanelTab::NextCamera);
}

}  // namespace Pomvale
