/*
 * Registers the level screens' components with the type registry, giving each its full name, its
 * base and its fields. Bases go in before the classes that build on them, so EndLevelWindow
 * precedes the three windows derived from it. Two lookups steer the run: without Window nothing
 * here is registered, and without the ad button class the windows are registered but lack the
 * fields tied to it.
 */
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
    // Window has to be registered before this call. When it is absent, even the views that do not
    // derive from it are left out.
    if (registry.Find<Window>() == nullptr) return;
    // Looked up once for the three windows below, so registering the button class after this call
    // does not add the fields.
    const bool adButtons = registry.Find<Ads::WatchAdButtonView>() != nullptr;

    registry.Class<LevelView, Locations::LocationView>("HalvernTools.ECSGame.LevelView")
        .Field(HT_MEMBER(LevelView, _locationName));
    // LevelBasedView and CoreGameView derive from ComponentHasInstance in C++, but are registered
    // directly under Engine::Component, so the registry is not told of the class in between.
    registry.Class<LevelBasedView, Engine::Component>("HalvernTools.ECSGame.LevelBasedView")
        .Field(HT_MEMBER(LevelBasedView, levelText));
    registry.Class<CoreGameView, Engine::Component>("HalvernTools.ECSGame.CoreGameView")
        .Field(HT_MEMBER(CoreGameView, shownParent));
    registry.Class<GainedRewardView, Engine::Component>("HalvernTools.ECSGame.GainedRewardView")
        .Field(HT_MEMBER(GainedRewardView, rewardText))
        .Field(HT_MEMBER(GainedRewardView, tween))
        .Field(HT_MEMBER(GainedRewardView, duration));
    registry.Class<StarView, Engine::Component>("HalvernTools.ECSGame.StarView").Field(HT_MEMBER(StarView, starParent));
    registry.Class<ScrollArrowsView, Engine::Component>("HalvernTools.ECSGame.ScrollArrowsView")
        .Field(HT_MEMBER(ScrollArrowsView, scrollRect))
        .Field(HT_MEMBER(ScrollArrowsView, arrowLeft))
        .Field(HT_MEMBER(ScrollArrowsView, arrowRight));
    // Has no fields to list; the entry only makes the class known by name.
    registry.Class<PointerDownTrigger, Engine::Component>("HalvernTools.ECSGame.PointerDownTrigger");

    // Abstract, as it serves as the base of the win, lose and progress windows. Its two fields are
    // listed here once and not repeated for them.
    registry.Class<EndLevelWindow, Window>("HalvernTools.ECSGame.EndLevelWindow")
        .Abstract()
        .Field(HT_MEMBER(EndLevelWindow, buttonsParent))
        .Field(HT_MEMBER(EndLevelWindow, shownTextLabel));
    // The builder is kept in a variable so that one more field can be added below, depending on
    // adButtons.
    auto win = registry.Class<WinLevelWindow, EndLevelWindow>("HalvernTools.ECSGame.WinLevelWindow");
    win.Field(HT_MEMBER(WinLevelWindow, nextLevelButton))
        .Field(HT_MEMBER(WinLevelWindow, rewardView))
        .Field(HT_MEMBER(WinLevelWindow, starsParent))
        .Field(HT_MEMBER(WinLevelWindow, stars))
        .Field(HT_MEMBER(WinLevelWindow, showingDelay))
        .Field(HT_MEMBER(WinLevelWindow, starsAppearanceDelay))
        .Field(HT_MEMBER(WinLevelWindow, xAdRewardTitle))
        .Field(HT_MEMBER(WinLevelWindow, xAdRewardText))
        .Field(HT_MEMBER(WinLevelWindow, xRewardForAd));
    if (adButtons) win.Field(HT_MEMBER(WinLevelWindow, xAdRewardForButton));
    auto lose = registry.Class<LoseLevelWindow, EndLevelWindow>("HalvernTools.ECSGame.LoseLevelWindow");
    lose.Field(HT_MEMBER(LoseLevelWindow, restartLevelButton)).Field(HT_MEMBER(LoseLevelWindow, showingDelay));
    if (adButtons) lose.Field(HT_MEMBER(LoseLevelWindow, continueForAdButton));
    // Registered directly under Window, since the menu does not end a level and has none of
    // EndLevelWindow's fields.
    registry.Class<MainMenuWindow, Window>("HalvernTools.ECSGame.MainMenuWindow")
        .Field(HT_MEMBER(MainMenuWindow, _buttonPlay))
        .Field(HT_MEMBER(MainMenuWindow, playOnButtonDown))
        .Field(HT_MEMBER(MainMenuWindow, _buttonCustomization));
    // The full name joins the outer class and the nested enum with a plus sign, while the short
    // name is AdType alone.
    registry.Enum<RewardProgressWindow::AdType>("AdType", "HalvernTools.ECSGame.RewardProgressWindow+AdType",
                                                {{"forWin", RewardProgressWindow::AdType::forWin},
                                                 {"forAd", RewardProgressWindow::AdType::forAd}});
    auto progress = registry.Class<RewardProgressWindow, EndLevelWindow>("HalvernTools.ECSGame.RewardProgressWindow");
    progress.Field(HT_MEMBER(RewardProgressWindow, nextLevelButton))
        .Field(HT_MEMBER(RewardProgressWindow, skinIco))
        .Field(HT_MEMBER(RewardProgressWindow, skinIcoFilled))
        .Field(HT_MEMBER(RewardProgressWindow, progressText))
        .Field(HT_MEMBER(RewardProgressWindow, showingAnim));
    if (adButtons) {
        // Here restartLevelButton depends on the ad button class too, unlike the field of the same
        // name in LoseLevelWindow, which is registered in either case.
        progress.Field(HT_MEMBER(RewardProgressWindow, multiplyRewardButton))
            .Field(HT_MEMBER(RewardProgressWindow, restartLevelButton));
    }
}

}  // namespace HalvernTools::ECSGame
