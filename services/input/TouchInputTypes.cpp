/*
 * Registers the touch input components and their settings asset under the services group, then
 * connects widget vibration to the haptic service. The two jobs share one function, so running the
 * registration also installs the callback.
 */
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

// The callback captures nothing, so it depends on no object's lifetime. It passes no haptic type,
// which leaves that choice to Haptic. Widgets have this hook only once the function has run.
void RegisterTouchInputTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.Services");
    using Engine::Component;
    registry.Class<TouchesManager, Component>("HalvernTools.TouchesManager")
        .Field(HT_MEMBER(TouchesManager, worldCamera))
        .Field(HT_MEMBER(TouchesManager, inputEnabled));
    // The prefab field is registered as "template", a C++ keyword, so the member needs another
    // name and the pair is written out.
    registry.Class<TouchesView, Component>("HalvernTools.TouchesView")
        .Field("template", &TouchesView::templateView)
        .Field(HT_MEMBER(TouchesView, uiCamera))
        .Field(HT_MEMBER(TouchesView, StartCount))
        .Field(HT_MEMBER(TouchesView, showTouches));
    registry.Class<TouchView, Component>("HalvernTools.TouchView")
        .Field(HT_MEMBER(TouchView, anim))
        .Field(HT_MEMBER(TouchView, appear))
        .Field(HT_MEMBER(TouchView, disappear))
        .Field(HT_MEMBER(TouchView, idle))
        .Field(HT_MEMBER(TouchView, picPressed))
        .Field(HT_MEMBER(TouchView, picNotPressed))
        .Field(HT_MEMBER(TouchView, isTapping));
    // Pictures are shared through this asset, while TouchView also registers picPressed for
    // itself.
    registry.Class<TouchSettings, SettingsScriptableBase>("HalvernTools.TouchSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(TouchSettings, picNormal))
        .Field(HT_MEMBER(TouchSettings, picPressed))
        .Field(HT_MEMBER(TouchSettings, okIfNoPics));
    registry.Class<TouchMovedRecently, Component>("HalvernTools.TouchMovedRecently")
        .Field(HT_MEMBER(TouchMovedRecently, dragThreshold))
        .Field(HT_MEMBER(TouchMovedRecently, delayAfterDragging));

    // The widgets sit a layer below the services, so their vibration is handed down from here.
    UiHaptics::SetVibrate([] { Haptic::Vibrate(); });
}

}  // namespace HalvernTools
