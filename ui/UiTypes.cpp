#include "ui/UiTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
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
#include "ui/VideoAdNativeWindow.h"
#include "ui/Window.h"
#include "ui/WindowCustomization.h"
#include "ui/Windows.h"
#include "ui/UiWidgetTypes.h"
#include "ui/YesNoWindow.h"

namespace HalvernTools {

namespace {

using Engine::Component;
using Engine::TypeRegistry;

// --- Section: windows and popups ---
void RegisterWindows(TypeRegistry& registry) {
    registry.Enum<WindowOrientation>("HalvernTools.WindowOrientation",
                                     {{"Both", WindowOrientation::Both},
                                      {"Portrait", WindowOrientation::Portrait},
                                      {"Landscape", WindowOrientation::Landscape}});
    registry.Class<Window, Component>("HalvernTools.Window")
        .Field("closeOthers", &Window::closeOthers)
        .Field("orientation", &Window::orientation);
    registry.Class<Windows, Component>("HalvernTools.Windows")
        .Field("windows", &Windows::windows)
        .Field("fillParentRect", &Windows::fillParentRect)
        .Field("backParent", &Windows::backParent);
    registry.Class<WindowCustomization, Component>("HalvernTools.WindowCustomization");
    registry.Class<OpenWindowButton, Component>("HalvernTools.OpenWindowButton")
        .Field("windowName", &OpenWindowButton::windowName);
    registry.Class<ClickCall, Component>("HalvernTools.ClickCall")
        .Field("target", &ClickCall::target)
        .Field("method", &ClickCall::method);

    registry.Class<YesNoWindow, Window>("HalvernTools.YesNoWindow")
        .Field("question", &YesNoWindow::question)
        .Field("yes", &YesNoWindow::yes);
    registry.Class<MessageWindow, Window>("HalvernTools.MessageWindow")
        .Field("message", &MessageWindow::message);
    registry.Class<MessageWindowSettings, SettingsScriptableBase>("HalvernTools.MessageWindowSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("headerFont", &MessageWindowSettings::headerFont)
        .Field("messageFont", &MessageWindowSettings::messageFont)
        .Field("okFont", &MessageWindowSettings::okFont)
        .Field("windowPic", &MessageWindowSettings::windowPic)
        .Field("buttonPic", &MessageWindowSettings::buttonPic);
    registry.Class<MessageWindowCustomization, WindowCustomization>("HalvernTools.MessageWindowCustomization")
        .Field("header", &MessageWindowCustomization::header)
        .Field("message", &MessageWindowCustomization::message)
        .Field("okText", &MessageWindowCustomization::okText)
        .Field("window", &MessageWindowCustomization::window)
        .Field("button", &MessageWindowCustomization::button);

    ClickCall::AddMethod<Window>("OnClosePressed", &Window::OnClosePressed);
    ClickCall::AddMethod<YesNoWindow>("OnYesPressed", &YesNoWindow::OnYesPressed);
    ClickCall::AddMethod<YesNoWindow>("OnNoPressed", &YesNoWindow::OnNoPressed);
}

// --- Section: emulated system dialogs ---
void RegisterNativeWindows(TypeRegistry& registry) {
    registry.Class<NativeWindow, Component>("HalvernTools.NativeWindow").Field("close", &NativeWindow::close);
    registry.Class<ShareNativeWindow, NativeWindow>("HalvernTools.ShareNativeWindow")
        .Field("okButton", &ShareNativeWindow::okButton)
        .Field("cancelButton", &ShareNativeWindow::cancelButton)
        .Field("title", &ShareNativeWindow::title)
        .Field("text", &ShareNativeWindow::text);
    registry.Class<AskPermissionNativeWindow, NativeWindow>("HalvernTools.AskPermissionNativeWindow")
        .Field("okButton", &AskPermissionNativeWindow::okButton)
        .Field("cancelButton", &AskPermissionNativeWindow::cancelButton);
    registry.Class<RateAppNativeWindow, NativeWindow>("HalvernTools.RateAppNativeWindow");
    registry.Class<VideoAdNativeWindow, NativeWindow>("HalvernTools.VideoAdNativeWindow")
        .Field("closeParent", &VideoAdNativeWindow::closeParent)
        .Field("videoFinished", &VideoAdNativeWindow::videoFinished)
        .Field("videoInProgress", &VideoAdNativeWindow::videoInProgress)
        .Field("videoRemaining", &VideoAdNativeWindow::videoRemaining)
        .Field("debugCompleteInstantly", &VideoAdNativeWindow::debugCompleteInstantly);
    registry.Class<RewardedNativeWindow, VideoAdNativeWindow>("HalvernTools.RewardedNativeWindow")
        .Field("debugFailInstantly", &RewardedNativeWindow::debugFailInstantly);
    registry.Class<InterstitialNativeWindow, VideoAdNativeWindow>("HalvernTools.InterstitialNativeWindow");
    registry.Class<BannerNativeWindow, VideoAdNativeWindow>("HalvernTools.BannerNativeWindow");

    ClickCall::AddMethod<NativeWindow>("OnClosePressed", &NativeWindow::OnClosePressed);
    ClickCall::AddMethod<NativeWindow>("Close", &NativeWindow::Close);
    ClickCall::AddMethod<ShareNativeWindow>("OnOkSuccessPressed", &ShareNativeWindow::OnOkSuccessPressed);
    ClickCall::AddMethod<AskPermissionNativeWindow>("OnOkSuccessPressed", &AskPermissionNativeWindow::OnOkSuccessPressed);
}

// --- Section: tweens ---
void RegisterTweens(TypeRegistry& registry) {
    registry.Class<TweenInTime, Component>("HalvernTools.TweenInTime")
        .Field("duration", &TweenInTime::duration)
        .Field("startsEnabled", &TweenInTime::startsEnabled)
        .Field("loopsCount", &TweenInTime::loopsCount)
        .Field("realtime", &TweenInTime::realtime)
        .Field("enabled", &TweenInTime::enabled, false)
        .Field("elapsed", &TweenInTime::elapsed, false);
    registry.Class<TweenColor, TweenInTime>("HalvernTools.TweenColor")
        .Field("tgt", &TweenColor::tgt)
        .Field("tgtColor", &TweenColor::tgtColor)
        .Field("startCol", &TweenColor::startCol);
    registry.Class<TweenScale, TweenInTime>("HalvernTools.TweenScale")
        .Field("tgt", &TweenScale::tgt)
        .Field("tgtScale", &TweenScale::tgtScale);
    registry.Class<TweenRotation, TweenInTime>("HalvernTools.TweenRotation")
        .Field("tgt", &TweenRotation::tgt)
        .Field("angleStart", &TweenRotation::angleStart)
        .Field("angleEnd", &TweenRotation::angleEnd);
    registry.Class<TransformRotation, TweenInTime>("HalvernTools.TransformRotation")
        .Field("tgt", &TransformRotation::tgt)
        .Field("angleSpeed", &TransformRotation::angleSpeed);
    registry.Class<TweenShake, TweenInTime>("HalvernTools.TweenShake")
        .Field("tgt", &TweenShake::tgt)
        .Field("tgtActionScale", &TweenShake::tgtActionScale)
        .Field("shakeAngle", &TweenShake::shakeAngle)
        .Field("shakeSpeed", &TweenShake::shakeSpeed)
        .Field("idleTimeFraction", &TweenShake::idleTimeFraction)
        .Field("tgtIdleScale", &TweenShake::tgtIdleScale)
        .Field("idleScaleLoops", &TweenShake::idleScaleLoops);
    registry.Class<HcUtils::TweenJiggle, TweenInTime>("HcUtils.TweenJiggle")
        .Field("target", &HcUtils::TweenJiggle::target)
        .Field("jiggle", &HcUtils::TweenJiggle::jiggle)
        .Field("startPosition", &HcUtils::TweenJiggle::startPosition)
        .Field("easeOut", &HcUtils::TweenJiggle::easeOut);
    registry.Class<HcUtils::TweenSpinning, TweenInTime>("HcUtils.TweenSpinning")
        .Field("target", &HcUtils::TweenSpinning::target)
        .Field("rotation", &HcUtils::TweenSpinning::rotation);
}

// --- Section: animated effects and floating text ---
void RegisterEffects(TypeRegistry& registry) {
    registry.Class<AnimatedEffect, Component>("HalvernTools.AnimatedEffect")
        .Field("pic", &AnimatedEffect::pic)
        .Field("shadow", &AnimatedEffect::shadow)
        .Field("picSprite", &AnimatedEffect::picSprite)
        .Field("shadowSprite", &AnimatedEffect::shadowSprite)
        .Field("sprites", &AnimatedEffect::sprites)
        .Field("shadows", &AnimatedEffect::shadows)
        .Field("autoplay", &AnimatedEffect::autoplay)
        .Field("looped", &AnimatedEffect::looped);
    registry.Class<FadeText, Component>("HalvernTools.FadeText")
        .Field("label", &FadeText::label)
        .Field("duration", &FadeText::duration)
        .Field("move", &FadeText::move);
    registry.Class<RZQ::UI::LoadingIcon, Component>("RZQ.UI.LoadingIcon")
        .Field("image", &RZQ::UI::LoadingIcon::image)
        .Field("fillValue", &RZQ::UI::LoadingIcon::fillValue)
        .Field("startRotation", &RZQ::UI::LoadingIcon::startRotation)
        .Field("endRotation", &RZQ::UI::LoadingIcon::endRotation)
        .Field("lastFillValue", &RZQ::UI::LoadingIcon::lastFillValue);
    registry.Class<MultiplierButtonView, Component>("HalvernTools.MultiplierButtonView")
        .Field("animator", &MultiplierButtonView::animator)
        .Field("deactivationClip", &MultiplierButtonView::deactivationClip)
        .Field("multiplier", &MultiplierButtonView::multiplier)
        .Field("remainingTimeFill", &MultiplierButtonView::remainingTimeFill)
        .Field("shown", &MultiplierButtonView::shown)
        .Field("hidingRemainingTime", &MultiplierButtonView::hidingRemainingTime)
        .Field("isHiding", &MultiplierButtonView::isHiding);
    registry.Class<InfoNotificationView, Component>("HalvernTools.InfoNotificationView")
        .Field("label", &InfoNotificationView::label)
        .Field("duration", &InfoNotificationView::duration)
        .Field("fadeOutItems", &InfoNotificationView::fadeOutItems);
    registry.Class<InfoNotificationSettings, SettingsScriptableBase>("HalvernTools.InfoNotificationSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("template", &InfoNotificationSettings::notificationTemplate);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
    // This folder's code module.
    const TypeRegistry::GroupScope group(registry, "HalvernTools.UI");
    RegisterWindows(registry);
    RegisterNativeWindows(registry);
    RegisterTweens(registry);
    RegisterEffects(registry);
    RegisterUiWidgetTypes(registry);
}

}  // namespace HalvernTools
