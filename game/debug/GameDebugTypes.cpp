#include "game/debug/GameDebugTypes.h"

#include "debug/DebugPanelItemView.h"
#include "engine/reflect/Registration.h"
#include "game/debug/PomvaleDebugPanelTab.h"
#include "ui/ClickCall.h"

namespace Pomvale {

void RegisterGameDebugTypes(Engine::TypeRegistry& registry) {
    // The page is listed with the developer tools' pages: naming their group again adds it at the
    // group's end, the place it holds in the registry's order.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.DebugTools");

    registry.Class<PomvaleDebugPanelTab, HalvernTools::DebugTools::DebugPanelItemView>("Pomvale.PomvaleDebugPanelTab")
        .Field(HT_MEMBER(PomvaleDebugPanelTab, cameraIndex))
        .Field(HT_MEMBER(PomvaleDebugPanelTab, skinSetButtons))
        .Field(HT_MEMBER(PomvaleDebugPanelTab, changeSkinBtn));

    HalvernTools::ClickCall::AddMethod<PomvaleDebugPanelTab>("PreviousCamera", &PomvaleDebugPanelTab::PreviousCamera);
    HalvernTools::ClickCall::AddMethod<PomvaleDebugPanelTab>("NextCamera", &PomvaleDebugPanelTab::NextCamera);
}

}  // namespace Pomvale
