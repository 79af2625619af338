#include "ECSGame/levels/LevelsTypes.h"

#include "ECSGame/levels/CoreGameView.h"
#include "ECSGame/levels/GainedRewardView.h"
#include "ECSGame/levels/LevelBasedView.h"
#include "ECSGame/levels/LevelView.h"
#include "ECSGame/levels/LoseLevelWindow.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/RewardProgressWindow.h"
#include "ECSGame/levels/ScrollArrowsView.h"
#include "ECSGame/levels/WinLevelWindow.h"
#include "engine/reflect/Registration.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame {

void RegisterLevelsSceneTypes(Engine::TypeRegistry& registry) {
    if (registry.Find<Window>() == nullptr) return;
    const bool adButtons = registry.Find<Ads::WatchAdButtonView>() != nullptr;

    registry.Class<LevelView, Locations::LocationView>("HalvernTools.ECSGame.LevelView")
        .Field("_locationName", &LevelView::_locationName);
    registry.Class<LevelBasedView, Engine::Component>("HalvernTools.ECSGame.LevelBasedView")
        .Field("levelText", &LevelBasedView::levelText);
    registry.Class<CoreGameView, Engine::Component>("HalvernTools.ECSGame.CoreGameView")
        .Field("shownParent", &CoreGameView::shownParent);
    registry.Class<GainedRewardView, Engine::Component>("HalvernTools.ECSGame.GainedRewardView")
        .Field("rewardText", &GainedRewardView::rewardText)
        .Field("tween", &GainedRewardView::tween)
        .Field("duration", &GainedRewardView::duration);
    registry.Class<StarView, Engine::Component>("HalvernTools.ECSGame.StarView")
        .Field("starParent", &StarView::starParent);
    registry.Class<ScrollArrowsView, Engine::Component>("HalvernTools.ECSGame.ScrollArrowsView")
        .Field("scrollRect", &ScrollArrowsView::scrollRect)
        .Field("arrowLeft", &ScrollArrowsView::arrowLeft)
        .Field("arrowRight", &ScrollArrowsView::arrowRight);
    registry.Class<PointerDownTrigger, Engine::Component>("HalvernTools.ECSGame.PointerDownTrigger");

    registry.Class<EndLevelWindow, Window>("HalvernTools.ECSGame.EndLevelWindow")
        .Abstract()
        .Field("buttonsParent", &EndLevelWindow::buttonsParent)
        .Field("shownTextLabel", &EndLevelWindow::shownTextLabel);
    auto win = registry.Class<WinLevelWindow, EndLevelWindow>("HalvernTools.ECSGame.WinLevelWindow");
    win.Field("nextLevelButton", &WinLevelWindow::nextLevelButton)
        .Field("rewardView", &WinLevelWindow::rewardView)
        .Field("starsParent", &WinLevelWindow::starsParent)
        .Field("stars", &WinLevelWindow::stars)
        .Field("showingDelay", &WinLevelWindow::showingDelay)
        .Field("starsAppearanceDelay", &WinLevelWindow::starsAppearanceDelay)
        .Field("xAdRewardTitle", &WinLevelWindow::xAdRewardTitle)
        .Field("xAdRewardText", &WinLevelWindow::xAdRewardText)
        .Field("xRewardForAd", &WinLevelWindow::xRewardForAd);
    if (adButtons) win.Field("xAdRewardForButton", &WinLevelWindow::xAdRewardForButton);
    auto lose = registry.Class<LoseLevelWindow, EndLevelWindow>("HalvernTools.ECSGame.LoseLevelWindow");
    lose.Field("restartLevelButton", &LoseLevelWindow::restartLevelButton)
        .Field("showingDelay", &LoseLevelWindow::showingDelay);
    if (adButtons) lose.Field("continueForAdButton", &LoseLevelWindow::continueForAdButton);
    registry.Class<MainMenuWindow, Window>("HalvernTools.ECSGame.MainMenuWindow")
        .Field("_buttonPlay", &MainMenuWindow::_buttonPlay)
        .Field("playOnButtonDown", &MainMenuWindow::playOnButtonDown)
        .Field("_buttonCustomization", &MainMenuWindow::_buttonCustomization);
    registry.Enum<RewardProgressWindow::AdType>("AdType", "HalvernTools.ECSGame.RewardProgressWindow+AdType",
                                                {{"forWin", RewardProgressWindow::AdType::forWin},
                                                 {"forAd", RewardProgressWindow::AdType::forAd}});
    auto progress = registry.Class<RewardProgressWindow, EndLevelWindow>("HalvernTools.ECSGame.RewardProgressWindow");
    progress.Field("nextLevelButton", &RewardProgressWindow::nextLevelButton)
        .Field("skinIco", &RewardProgressWindow::skinIco)
        .Field("skinIcoFilled", &RewardProgressWindow::skinIcoFilled)
        .Field("progressText", &RewardProgressWindow::progressText)
        .Field("showingAnim", &RewardProgressWindow::showingAnim);
    if (adButtons) {
        progress.Field("multiplyRewardButton", &RewardProgressWindow::multiplyRewardButton)
            .Field("restartLevelButton", &RewardProgressWindow::restartLevelButton);
    }
}

}  // namespace HalvernTools::ECSGame
