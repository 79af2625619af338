/*
 * Describes the skin configs, slots, tabs and windows to the type registry, with the fields each
 * one exposes. The config types are registered unconditionally, while the rest depends on Window
 * being known to the registry already. Base classes are registered ahead of the classes that name
 * them as base, and that order should be kept when adding a type.
 */
#include "ECSGame/skins/SkinsTypes.h"

#include "ECSGame/levels/ScrollArrowsView.h"
#include "ECSGame/skins/MoneySkinItemView.h"
#include "ECSGame/skins/MoneySkinTabView.h"
#include "ECSGame/skins/ProgressSkinItemView.h"
#include "ECSGame/skins/ProgressSkinTabView.h"
#include "ECSGame/skins/SkinsData.h"
#include "ECSGame/skins/SkinsWindow.h"
#include "ECSGame/skins/UnlockProgressSkinWindow.h"
#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "services/modules/Ads.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame {

void RegisterSkinsSceneTypes(Engine::TypeRegistry& registry) {
    // The view configs are set in the scene: one entry per skin, in skin order.
    using SpriteHandle = Engine::Handle<Engine::Sprite>;
    // ico and startUnlocked are declared in SkinViewConfig, so even &MoneySkinViewConfig::ico
    // would have the type of a pointer to a SkinViewConfig member. The casts turn them into
    // pointers to members of the struct being described.
    registry.Struct<MoneySkinViewConfig>("HalvernTools.ECSGame.MoneySkinViewConfig")
        .Field("ico", static_cast<SpriteHandle MoneySkinViewConfig::*>(&SkinViewConfig::ico))
        .Field("startUnlocked", static_cast<bool MoneySkinViewConfig::*>(&SkinViewConfig::startUnlocked));
    // icoFilled needs no cast because ProgressSkinViewConfig declares it itself.
    registry.Struct<ProgressSkinViewConfig>("HalvernTools.ECSGame.ProgressSkinViewConfig")
        .Field("ico", static_cast<SpriteHandle ProgressSkinViewConfig::*>(&SkinViewConfig::ico))
        .Field("startUnlocked", static_cast<bool ProgressSkinViewConfig::*>(&SkinViewConfig::startUnlocked))
        .Field(HT_MEMBER(ProgressSkinViewConfig, icoFilled));
    registry.Class<MoneySkinsViewConfig, Engine::Component>("HalvernTools.ECSGame.MoneySkinsViewConfig")
        .Field(HT_MEMBER(MoneySkinsViewConfig, items));
    registry.Class<ProgressSkinsViewConfig, Engine::Component>("HalvernTools.ECSGame.ProgressSkinsViewConfig")
        .Field(HT_MEMBER(ProgressSkinsViewConfig, items));
    // SkinsWindow and UnlockProgressSkinWindow name Window as their base below. Without it the
    // slots and tabs are left out too, although they derive from Component, and just the config
    // types above stay registered.
    if (registry.Find<Window>() == nullptr) return;
    const bool adButtons = registry.Find<Ads::WatchAdButtonView>() != nullptr;

    // Slots and tabs. The shown config of a slot and a tab's shown slots are set at run time.
    registry.Class<SkinItemView, Engine::Component>("HalvernTools.ECSGame.SkinItemView")
        .Field(HT_MEMBER(SkinItemView, ico))
        .Field(HT_MEMBER(SkinItemView, activateButton))
        .Field(HT_MEMBER(SkinItemView, selectionParent))
        .Field(HT_MEMBER(SkinItemView, unlockedParent))
        .Field(HT_MEMBER(SkinItemView, lockedParent))
        .Field(HT_MEMBER(SkinItemView, unlockParticles))
        .Field(HT_MEMBER(SkinItemView, skinInd));
    // SkinItemView is named as the base although SkinItemViewOf<MoneySkin> lies between the two.
    // That template adds no fields, just the controller lookup, and has no entry of its own. The
    // tabs skip SkinsTabViewOf in the same way.
    registry.Class<MoneySkinItemView, SkinItemView>("HalvernTools.ECSGame.MoneySkinItemView");
    registry.Class<ProgressSkinItemView, SkinItemView>("HalvernTools.ECSGame.ProgressSkinItemView")
        .Field(HT_MEMBER(ProgressSkinItemView, icoFilled));
    registry.Class<SkinsTabView, Engine::Component>("HalvernTools.ECSGame.SkinsTabView")
        .Field(HT_MEMBER(SkinsTabView, slotsParent))
        .Field(HT_MEMBER(SkinsTabView, slotTemplate))
        .Field(HT_MEMBER(SkinsTabView, shownItems))
        .Field(HT_MEMBER(SkinsTabView, isActiveTab));
    registry.Class<MoneySkinTabView, SkinsTabView>("HalvernTools.ECSGame.MoneySkinTabView")
        .Field(HT_MEMBER(MoneySkinTabView, unlockButton))
        .Field(HT_MEMBER(MoneySkinTabView, unlockPriceText));
    registry.Class<ProgressSkinTabView, SkinsTabView>("HalvernTools.ECSGame.ProgressSkinTabView");

    // Windows.
    registry.Class<SkinsWindow, Window>("HalvernTools.ECSGame.SkinsWindow")
        .Field(HT_MEMBER(SkinsWindow, header))
        .Field(HT_MEMBER(SkinsWindow, hint))
        .Field(HT_MEMBER(SkinsWindow, scrollRect))
        .Field(HT_MEMBER(SkinsWindow, scroll))
        .Field(HT_MEMBER(SkinsWindow, moneyTab))
        .Field(HT_MEMBER(SkinsWindow, progressTab))
        .Field(HT_MEMBER(SkinsWindow, tabs))
        .Field(HT_MEMBER(SkinsWindow, activeTabIndex));
    // Kept in a variable so that one more field can be added on condition after the chain.
    auto unlockWindow =
        registry.Class<UnlockProgressSkinWindow, Window>("HalvernTools.ECSGame.UnlockProgressSkinWindow");
    unlockWindow.Field(HT_MEMBER(UnlockProgressSkinWindow, ico))
        .Field(HT_MEMBER(UnlockProgressSkinWindow, icoFilled))
        .Field(HT_MEMBER(UnlockProgressSkinWindow, unlockFreeButton))
        .Field(HT_MEMBER(UnlockProgressSkinWindow, answerReceived))
        .Field(HT_MEMBER(UnlockProgressSkinWindow, unlock));
    // When the ad button type is not registered, the window is still registered, without this
    // field.
    if (adButtons) unlockWindow.Field(HT_MEMBER(UnlockProgressSkinWindow, unlockButton));
}

}  // namespace HalvernTools::ECSGame
