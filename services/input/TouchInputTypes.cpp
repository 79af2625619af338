#include "services/input/TouchInputTypes.h"

#include "engine/reflect/Registration.h"
#include "foundation/SettingsScriptable.h"
#include "services/input/TouchMovedRecently.h"
#include "services/input/TouchSettings.h"
#include "services/input/TouchView.h"
#include "services/input/TouchesManager.h"
#include "services/input/TouchesView.h"
#include "services/share/Haptic.h"
#include "ui/UiHaptics.h"

namespace HalvernTools {

void RegisterTouchInputTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.Services");
    using Engine::Component;
    registry.Class<TouchesManager, Component>("HalvernTools.TouchesManager")
        .Field("worldCamera", &TouchesManager::worldCamera)
        .Field("inputEnabled", &TouchesManager::inputEnabled);
    registry.Class<TouchesView, Component>("HalvernTools.TouchesView")
        .Field("template", &TouchesView::templateView)
        .Field("uiCamera", &TouchesView::uiCamera)
        .Field("StartCount", &TouchesView::StartCount)
        .Field("showTouches", &TouchesView::showTouches);
    registry.Class<TouchView, Component>("HalvernTools.TouchView")
        .Field("anim", &TouchView::anim)
        .Field("appear", &TouchView::appear)
        .Field("disappear", &TouchView::disappear)
        .Field("idle", &TouchView::idle)
        .Field("picPressed", &TouchView::picPressed)
        .Field("picNotPressed", &TouchView::picNotPressed)
        .Field("isTapping", &TouchView::isTapping);
    registry.Class<TouchSettings, SettingsScriptableBase>("HalvernTools.TouchSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("picNormal", &TouchSettings::picNormal)
        .Field("picPressed", &TouchSettings::picPressed)
        .Field("okIfNoPics", &TouchSettings::okIfNoPics);
    registry.Class<TouchMovedRecently, Component>("HalvernTools.TouchMovedRecently")
        .Field("dragThreshold", &TouchMovedRecently::dragThreshold)
        .Field("delayAfterDragging", &TouchMovedRecently::delayAfterDragging);

    // The widgets sit a layer below the services, so their vibration is handed down from here.
    UiHaptics::SetVibrate([] { Haptic::Vibrate(); });
}

}  // namespace HalvernTools
