/*
 * Describes the toolkit UI's classes to the type registry: a registered name, a base class, and
 * the fields and methods that data may refer to by name. RegisterUiTypes opens the group scope,
 * then runs four local helpers split by subject, and last the separate widget registration. Within
 * each helper a base class is registered before the classes that derive from it, so a new entry
 * belongs below its base. The registered name is a string apart from the C++ name, so renaming a
 * class in code does not change it.
 */
#include "ui/UiTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/SettingsScriptable.h"
#include "ui/AnimatedEffect.h"
#include "ui/AskPermissionNativeWindow.h"
#include "ui/ClickCall.h"
#include "ui/FadeText.h"
#include "ui/InfoNotificationView.h"
#include "ui/LoadingIcon.h"
#include "ui/MessageWindow.h"
#include "ui/MessageWindowCustomization.h"
#include "ui/MessageWindowSettings.h"
#include "ui/MultiplierButtonView.h"
#include "ui/NativeWindow.h"
#include "ui/OpenWindowButton.h"
#include "ui/RateAppNativeWindow.h"
#include "ui/ShareNativeWindow.h"
#include "ui/TransformRotation.h"
#include "ui/TweenColor.h"
#include "ui/TweenInTime.h"
#include "ui/TweenJiggle.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"
#include "ui/TweenShake.h"
#include "ui/TweenSpinning.h"
#include "ui/UiWidgetTypes.h"
#include "ui/VideoAdNativeWindow.h"
#include "ui/Window.h"
#include "ui/WindowCustomization.h"
#include "ui/Windows.h"
#include "ui/YesNoWindow.h"

namespace HalvernTools {

namespace {

using Engine::Component;
using Engine::TypeRegistry;

// --- Section: windows and popups ---
void RegisterWindows(TypeRegistry& registry) {
    // Registered ahead of Window, whose orientation field has this type. The values are listed one
    // by one, so a new enumerator needs its own pair here.
    registry.Enum<WindowOrientation>("HalvernTools.WindowOrientation", {{"Both", WindowOrientation::Both},
                                                                        {"Portrait", WindowOrientation::Portrait},
                                                                        {"Landscape", WindowOrientation::Landscape}});
    // Window is abstract, so no object has exactly this class; the entry serves as the base of the
    // concrete windows. OnClosePressed is virtual, so a call through this member pointer reaches
    // the override of a derived window.
    registry.Class<Window, Component>("HalvernTools.Window")
        .Field(HT_MEMBER(Window, closeOthers))
        .Field(HT_MEMBER(Window, orientation))
        .Method("OnClosePressed", &Window::OnClosePressed);
    // Windows is the scene's registry of windows and not a window itself, so its base is
    // Component. Its registered name differs from Window's by one letter, which is easy to mix up
    // in data.
    registry.Class<Windows, Component>("HalvernTools.Windows")
        .Field(HT_MEMBER(Windows, windows))
        .Field(HT_MEMBER(Windows, fillParentRect))
        .Field(HT_MEMBER(Windows, backParent));
    // Registers no fields, but MessageWindowCustomization below names this class as its base, so
    // keep this entry above that one.
    registry.Class<WindowCustomization, Component>("HalvernTools.WindowCustomization");
    registry.Class<OpenWindowButton, Component>("HalvernTools.OpenWindowButton")
        .Field(HT_MEMBER(OpenWindowButton, windowName));
    // A ClickCall refers to its method by name, so the strings passed to Method in this file are
    // part of stored data: changing one breaks the buttons that use it.
    registry.Class<ClickCall, Component>("HalvernTools.ClickCall")
        .Field(HT_MEMBER(ClickCall, target))
        .Field(HT_MEMBER(ClickCall, method));

    // The two answers have methods of their own beside the OnClosePressed registered on Window.
    // The methods are passed as bare member pointers, which become ambiguous if a method gains an
    // overload.
    registry.Class<YesNoWindow, Window>("HalvernTools.YesNoWindow")
        .Field(HT_MEMBER(YesNoWindow, question))
        .Field(HT_MEMBER(YesNoWindow, yes))
        .Method("OnYesPressed", &YesNoWindow::OnYesPressed)
        .Method("OnNoPressed", &YesNoWindow::OnNoPressed);
    registry.Class<MessageWindow, Window>("HalvernTools.MessageWindow").Field(HT_MEMBER(MessageWindow, message));
    // A settings asset and not a component: SettingsScriptableBase is both its base and the
    // argument of ClosedFrom, a pairing that InfoNotificationSettings below repeats.
    registry.Class<MessageWindowSettings, SettingsScriptableBase>("HalvernTools.MessageWindowSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(MessageWindowSettings, headerFont))
        .Field(HT_MEMBER(MessageWindowSettings, messageFont))
        .Field(HT_MEMBER(MessageWindowSettings, okFont))
        .Field(HT_MEMBER(MessageWindowSettings, windowPic))
        .Field(HT_MEMBER(MessageWindowSettings, buttonPic));
    registry.Class<MessageWindowCustomization, WindowCustomization>("HalvernTools.MessageWindowCustomization")
        .Field(HT_MEMBER(MessageWindowCustomization, header))
        .Field(HT_MEMBER(MessageWindowCustomization, message))
        .Field(HT_MEMBER(MessageWindowCustomization, okText))
        .Field(HT_MEMBER(MessageWindowCustomization, window))
        .Field(HT_MEMBER(MessageWindowCustomization, button));
}

// --- Section: emulated system dialogs ---
void RegisterNativeWindows(TypeRegistry& registry) {
    // The emulated dialogs form a branch of their own: the base here is Component and not Window,
    // so closeOthers and orientation are not among their registered fields. The closing methods
    // are registered once, on this common base.
    registry.Class<NativeWindow, Component>("HalvernTools.NativeWindow")
        .Field(HT_MEMBER(NativeWindow, close))
        .Method("OnClosePressed", &NativeWindow::OnClosePressed)
        .Method("Close", &NativeWindow::Close);
    // Here and in AskPermissionNativeWindow only the confirming method is added, as closing is
    // already covered by the NativeWindow entry.
    registry.Class<ShareNativeWindow, NativeWindow>("HalvernTools.ShareNativeWindow")
        .Field(HT_MEMBER(ShareNativeWindow, okButton))
        .Field(HT_MEMBER(ShareNativeWindow, cancelButton))
        .Field(HT_MEMBER(ShareNativeWindow, title))
        .Field(HT_MEMBER(ShareNativeWindow, text))
        .Method("OnOkSuccessPressed", &ShareNativeWindow::OnOkSuccessPressed);
    registry.Class<AskPermissionNativeWindow, NativeWindow>("HalvernTools.AskPermissionNativeWindow")
        .Field(HT_MEMBER(AskPermissionNativeWindow, okButton))
        .Field(HT_MEMBER(AskPermissionNativeWindow, cancelButton))
        .Method("OnOkSuccessPressed", &AskPermissionNativeWindow::OnOkSuccessPressed);
    registry.Class<RateAppNativeWindow, NativeWindow>("HalvernTools.RateAppNativeWindow");
    // The first three fields are handles to whole scene objects and videoRemaining is one to a
    // label. In spite of its name, debugCompleteInstantly is a handle to a button and not a flag.
    registry.Class<VideoAdNativeWindow, NativeWindow>("HalvernTools.VideoAdNativeWindow")
        .Field(HT_MEMBER(VideoAdNativeWindow, closeParent))
        .Field(HT_MEMBER(VideoAdNativeWindow, videoFinished))
        .Field(HT_MEMBER(VideoAdNativeWindow, videoInProgress))
        .Field(HT_MEMBER(VideoAdNativeWindow, videoRemaining))
        .Field(HT_MEMBER(VideoAdNativeWindow, debugCompleteInstantly));
    // debugFailInstantly is a button handle too, and it exists only on the rewarded dialog.
    registry.Class<RewardedNativeWindow, VideoAdNativeWindow>("HalvernTools.RewardedNativeWindow")
        .Field(HT_MEMBER(RewardedNativeWindow, debugFailInstantly));
    // This class and the banner one add no members, but without an entry they would have no
    // registered name for a scene or template to use.
    registry.Class<InterstitialNativeWindow, VideoAdNativeWindow>("HalvernTools.InterstitialNativeWindow");
    registry.Class<BannerNativeWindow, VideoAdNativeWindow>("HalvernTools.BannerNativeWindow");
}

// --- Section: tweens ---
void RegisterTweens(TypeRegistry& registry) {
    // Holds the fields common to the tweens; the entries below name this class as their base and
    // list only further fields. The enabled and elapsed fields pass an extra false that the others
    // leave out, so keep it when moving or copying these lines.
    registry.Class<TweenInTime, Component>("HalvernTools.TweenInTime")
        .Field(HT_MEMBER(TweenInTime, duration))
        .Field(HT_MEMBER(TweenInTime, startsEnabled))
        .Field(HT_MEMBER(TweenInTime, loopsCount))
        .Field(HT_MEMBER(TweenInTime, realtime))
        .Field(HT_MEMBER(TweenInTime, enabled), false)
        .Field(HT_MEMBER(TweenInTime, elapsed), false);
    registry.Class<TweenColor, TweenInTime>("HalvernTools.TweenColor")
        .Field(HT_MEMBER(TweenColor, tgt))
        .Field(HT_MEMBER(TweenColor, tgtColor))
        .Field(HT_MEMBER(TweenColor, startCol));
    registry.Class<TweenScale, TweenInTime>("HalvernTools.TweenScale")
        .Field(HT_MEMBER(TweenScale, tgt))
        .Field(HT_MEMBER(TweenScale, tgtScale));
    registry.Class<TweenRotation, TweenInTime>("HalvernTools.TweenRotation")
        .Field(HT_MEMBER(TweenRotation, tgt))
        .Field(HT_MEMBER(TweenRotation, angleStart))
        .Field(HT_MEMBER(TweenRotation, angleEnd));
    // Separate from TweenRotation in spite of the similar name: that one has a start and an end
    // angle, this one a speed.
    registry.Class<TransformRotation, TweenInTime>("HalvernTools.TransformRotation")
        .Field(HT_MEMBER(TransformRotation, tgt))
        .Field(HT_MEMBER(TransformRotation, angleSpeed));
    // idleTimeFraction splits a loop between the bump and the idle phase. With the defaults and a
    // duration of 2, the bump takes 0.09 * 2 = 0.18 and the two idle breaths share the remaining
    // 1.82.
    registry.Class<TweenShake, TweenInTime>("HalvernTools.TweenShake")
        .Field(HT_MEMBER(TweenShake, tgt))
        .Field(HT_MEMBER(TweenShake, tgtActionScale))
        .Field(HT_MEMBER(TweenShake, shakeAngle))
        .Field(HT_MEMBER(TweenShake, shakeSpeed))
        .Field(HT_MEMBER(TweenShake, idleTimeFraction))
        .Field(HT_MEMBER(TweenShake, tgtIdleScale))
        .Field(HT_MEMBER(TweenShake, idleScaleLoops));
    // This tween and the next live in another namespace, so they are qualified here and keep their
    // own prefix in the registered name. Their object field is called target where the other
    // tweens use tgt, so the field names are not interchangeable in data.
    registry.Class<HcUtils::TweenJiggle, TweenInTime>("HcUtils.TweenJiggle")
        .Field(HT_MEMBER(HcUtils::TweenJiggle, target))
        .Field(HT_MEMBER(HcUtils::TweenJiggle, jiggle))
        .Field(HT_MEMBER(HcUtils::TweenJiggle, startPosition))
        .Field(HT_MEMBER(HcUtils::TweenJiggle, easeOut));
    // rotation holds degrees per second for each axis: (0, 90, 0) with a frame of 0.02 seconds
    // adds 1.8 degrees about y.
    registry.Class<HcUtils::TweenSpinning, TweenInTime>("HcUtils.TweenSpinning")
        .Field(HT_MEMBER(HcUtils::TweenSpinning, target))
        .Field(HT_MEMBER(HcUtils::TweenSpinning, rotation));
}

// --- Section: animated effects and floating text ---
void RegisterEffects(TypeRegistry& registry) {
    registry.Class<AnimatedEffect, Component>("HalvernTools.AnimatedEffect")
        .Field(HT_MEMBER(AnimatedEffect, pic))
        .Field(HT_MEMBER(AnimatedEffect, shadow))
        .Field(HT_MEMBER(AnimatedEffect, picSprite))
        .Field(HT_MEMBER(AnimatedEffect, shadowSprite))
        .Field(HT_MEMBER(AnimatedEffect, sprites))
        .Field(HT_MEMBER(AnimatedEffect, shadows))
        .Field(HT_MEMBER(AnimatedEffect, autoplay))
        .Field(HT_MEMBER(AnimatedEffect, looped));
    registry.Class<FadeText, Component>("HalvernTools.FadeText")
        .Field(HT_MEMBER(FadeText, label))
        .Field(HT_MEMBER(FadeText, duration))
        .Field(HT_MEMBER(FadeText, move));
    // The registered name has dots in place of the C++ scope operators and keeps this class's own
    // prefix.
    registry.Class<RZQ::UI::LoadingIcon, Component>("RZQ.UI.LoadingIcon")
        .Field(HT_MEMBER(RZQ::UI::LoadingIcon, image))
        .Field(HT_MEMBER(RZQ::UI::LoadingIcon, fillValue))
        .Field(HT_MEMBER(RZQ::UI::LoadingIcon, startRotation))
        .Field(HT_MEMBER(RZQ::UI::LoadingIcon, endRotation))
        .Field(HT_MEMBER(RZQ::UI::LoadingIcon, lastFillValue));
    registry.Class<MultiplierButtonView, Component>("HalvernTools.MultiplierButtonView")
        .Field(HT_MEMBER(MultiplierButtonView, animator))
        .Field(HT_MEMBER(MultiplierButtonView, deactivationClip))
        .Field(HT_MEMBER(MultiplierButtonView, multiplier))
        .Field(HT_MEMBER(MultiplierButtonView, remainingTimeFill))
        .Field(HT_MEMBER(MultiplierButtonView, shown))
        .Field(HT_MEMBER(MultiplierButtonView, hidingRemainingTime))
        .Field(HT_MEMBER(MultiplierButtonView, isHiding));
    registry.Class<InfoNotificationView, Component>("HalvernTools.InfoNotificationView")
        .Field(HT_MEMBER(InfoNotificationView, label))
        .Field(HT_MEMBER(InfoNotificationView, duration))
        .Field(HT_MEMBER(InfoNotificationView, fadeOutItems));
    // The word template is a C++ keyword and cannot name a member, so the registered name is
    // written out by hand here and differs from the member's name.
    registry.Class<InfoNotificationSettings, SettingsScriptableBase>("HalvernTools.InfoNotificationSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("template", &InfoNotificationSettings::notificationTemplate);
}

}  // namespace

// The scope object lives until the function returns and so covers the five calls below. As an
// unnamed temporary it would end before the first registration.
void RegisterUiTypes(TypeRegistry& registry) {
    // This folder's code module.
    const TypeRegistry::GroupScope group(registry, "HalvernTools.UI");
    RegisterWindows(registry);
    RegisterNativeWindows(registry);
    RegisterTweens(registry);
    RegisterEffects(registry);
    // The callee opens a scope with the same group name, so its types get that group also when it
    // is called on its own.
    RegisterUiWidgetTypes(registry);
}

}  // namespace HalvernTools
