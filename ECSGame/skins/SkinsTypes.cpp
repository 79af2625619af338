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
    registry.Struct<MoneySkinViewConfig>("HalvernTools.ECSGame.MoneySkinViewConfig")
        .Field("ico", static_cast<SpriteHandle MoneySkinViewConfig::*>(&SkinViewConfig::ico))
        .Field("startUnlocked", static_cast<bool MoneySkinViewConfig::*>(&SkinViewConfig::startUnlocked));
    registry.Struct<ProgressSkinViewConfig>("HalvernTools.ECSGame.ProgressSkinViewConfig")
        .Field("ico", static_cast<SpriteHandle ProgressSkinViewConfig::*>(&SkinViewConfig::ico))
        .Field("startUnlocked", static_cast<bool ProgressSkinViewConfig::*>(&SkinViewConfig::startUnlocked))
        .Field("icoFilled", &ProgressSkinViewConfig::icoFilled);
    registry.Class<MoneySkinsViewConfig, Engine::Component>("HalvernTools.ECSGame.MoneySkinsViewConfig")
        .Field("items", &MoneySkinsViewConfig::items);
    registry.Class<ProgressSkinsViewConfig, Engine::Component>("HalvernTools.ECSGame.ProgressSkinsViewConfig")
        .Field("items", &ProgressSkinsViewConfig::items);
    if (registry.Find<Window>() == nullptr) return;
    const bool adButtons = registry.Find<Ads::WatchAdButtonView>() != nullptr;

    // Slots and tabs. The shown config of a slot and a tab's shown slots are set at run time.
    registry.Class<SkinItemView, Engine::Component>("HalvernTools.ECSGame.SkinItemView")
        .Field("ico", &SkinItemView::ico)
        .Field("activateButton", &SkinItemView::activateButton)
        .Field("selectionParent", &SkinItemView::selectionParent)
        .Field("unlockedParent", &SkinItemView::unlockedParent)
        .Field("lockedParent", &SkinItemView::lockedParent)
        .Field("unlockParticles", &SkinItemView::unlockParticles)
        .Field("skinInd", &SkinItemView::skinInd);
    registry.Class<MoneySkinItemView, SkinItemView>("HalvernTools.ECSGame.MoneySkinItemView");
    registry.Class<ProgressSkinItemView, SkinItemView>("HalvernTools.ECSGame.ProgressSkinItemView")
        .Field("icoFilled", &ProgressSkinItemView::icoFilled);
    registry.Class<SkinsTabView, Engine::Component>("HalvernTools.ECSGame.SkinsTabView")
        .Field("slotsParent", &SkinsTabView::slotsParent)
        .Field("slotTemplate", &SkinsTabView::slotTemplate)
        .Field("shownItems", &SkinsTabView::shownItems)
        .Field("isActiveTab", &SkinsTabView::isActiveTab);
    registry.Class<MoneySkinTabView, SkinsTabView>("HalvernTools.ECSGame.MoneySkinTabView")
        .Field("unlockButton", &MoneySkinTabView::unlockButton)
        .Field("unlockPriceText", &MoneySkinTabView::unlockPriceText);
    registry.Class<ProgressSkinTabView, SkinsTabView>("HalvernTools.ECSGame.ProgressSkinTabView");

    // Windows.
    registry.Class<SkinsWindow, Window>("HalvernTools.ECSGame.SkinsWindow")
        .Field("header", &SkinsWindow::header)
        .Field("hint", &SkinsWindow::hint)
        .Field("scrollRect", &SkinsWindow::scrollRect)
        .Field("scroll", &SkinsWindow::scroll)
        .Field("moneyTab", &SkinsWindow::moneyTab)
        .Field("progressTab", &SkinsWindow::progressTab)
        .Field("tabs", &SkinsWindow::tabs)
        .Field("activeTabIndex", &SkinsWindow::activeTabIndex);
    auto unlockWindow = registry.Class<UnlockProgressSkinWindow, Window>(
                                                                         "HalvernTools.ECSGame.UnlockProgressSkinWindow");
    unlockWindow.Field("ico", &UnlockProgressSkinWindow::ico)
        .Field("icoFilled", &UnlockProgressSkinWindow::icoFilled)
        .Field("unlockFreeButton", &UnlockProgressSkinWindow::unlockFreeButton)
        .Field("answerReceived", &UnlockProgressSkinWindow::answerReceived)
        .Field("unlock", &UnlockProgressSkinWindow::unlock);
    if (adButtons) unlockWindow.Field("unlockButton", &UnlockProgressSkinWindow::unlockButton);
}

}  // namespace HalvernTools::ECSGame
