/*
 * Tests the rate-us window, the record it keeps in the world and the analytics calls for levels.
 * The RateUs fixture builds a wired window under the registry and presses its stars and buttons
 * through their own handlers; the results are then read from the window, from the record and from
 * an opener that notes page requests. The window needs a root first, since both the registry and
 * the record come with it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameTimeController.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "game/analytics/HCAnalyticsManager.h"
#include "game/analytics/PomvaleRateApp.h"
#include "game/analytics/PomvaleRateUsWindow.h"
#include "game/analytics/RateUsData.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

// Returns a copy, so a record taken before a click does not follow later changes; call it again to
// see them.
Pomvale::RateUsData Record() { return ECSUtils::GetSingleComponentData<Pomvale::RateUsData>(false); }

// A URL opener that notes the rate-us record as it stood when a page was opened.
class RecordReadingOpener final : public Engine::IUrlOpener {
public:
    std::vector<std::string> opened;
    std::vector<int> showTimesThen;
    void OpenURL(const std::string& url) override {
        opened.push_back(url);
        // Read at the very moment of the call, which lets a test prove the order of opening the
        // page and writing the record.
        showTimesThen.push_back(Record().showTimes);
    }
};

// A rate-us window with five stars, a hint and two buttons, under the window registry.
struct RateUs {
    // Has to stay declared before game. Members are initialised in this order, and the fixture's
    // callback sets the pointer while game is being built; declared later, its own initialiser
    // would reset it to null.
    RecordReadingOpener* opener = nullptr;
    GameFixture game{[this](Engine::RuntimeOptions& options) {
        auto made = std::make_unique<RecordReadingOpener>();
        // The raw pointer is taken before ownership moves into the options, and it stays usable as
        // long as the runtime keeps the opener.
        opener = made.get();
        options.urlOpener = std::move(made);
    }};
    Pomvale::PomvaleRateUsWindow* window = nullptr;

    RateUs() {
        game.MakeRoot();
        Engine::GameObject& object =
            Engine::GameObject::Create("RateUs", &HalvernTools::Windows::Require().transform());
        // Inactive while the stars, hint and buttons are attached, so the window wakes with all of
        // them in place.
        object.SetActive(false);
        window = &object.AddComponent<Pomvale::PomvaleRateUsWindow>();
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject& starObject =
                Engine::GameObject::Create("Star" + std::to_string(i), &object.transform());
            auto& star = starObject.AddComponent<Pomvale::RateStar>();
            star.ActiveStar = &Engine::GameObject::Create("Lit", &starObject.transform());
            window->stars.emplace_back(&star);
        }
        window->hintText = &Engine::GameObject::Create("Hint", &object.transform());
        window->rateButton = &Engine::GameObject::Create("Rate", &object.transform()).AddComponent<Engine::Button>();
        window->closeButton = &Engine::GameObject::Create("Close", &object.transform()).AddComponent<Engine::Button>();
        window->SetShown(true);
        game.Step();
    }
    // Stars are counted from 0, so Choose(4) clicks the fifth. The index must lie between 0 and 4.
    void Choose(int star) {
        Engine::PointerEventData click;
        window->stars[static_cast<std::size_t>(star)]->OnPointerClick(click);
    }
    [[nodiscard]] int Lit() const {
        int lit = 0;
        for (const auto& star : window->stars) lit += star->ActiveStar->activeSelf() ? 1 : 0;
        return lit;
    }
};

TEST(PomvaleRateUsWindow, RatingWithoutAStarOnlyShowsTheHint) {
    RateUs rate;
    EXPECT_FALSE(rate.window->hintText->activeSelf());
    EXPECT_EQ(rate.Lit(), 0);
    // Nothing has been chosen, so the press must leave the window open and the record untouched.
    rate.window->rateButton->onClick.Invoke();
    EXPECT_TRUE(rate.window->hintText->activeSelf());
    EXPECT_TRUE(rate.window->shown());
    EXPECT_EQ(Record().showTimes, 0);
}

TEST(PomvaleRateUsWindow, TheLastChoiceCountsAndOnlyFiveStarsOpenTheRatingPage) {
    struct Case {
        std::vector<int> chosen;
        int lit;
        bool opensPage;
    };
    // Clicking the third star and then the first leaves one lit, and the fifth followed by the
    // fourth leaves four: the last click replaces the earlier one and does not add to it. Five lit
    // stars are what opens the page.
    const Case cases[] = {{{2, 0}, 1, false}, {{4}, 5, true}, {{4, 3}, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit);
        RateUs rate;
        for (int star : c.chosen) rate.Choose(star);
        EXPECT_EQ(rate.Lit(), c.lit);
        // Despite its name, lastIndex holds the number of stars and not a position: a click on
        // star 0 makes it 1.
        EXPECT_EQ(rate.window->lastIndex, c.lit);
        rate.window->rateButton->onClick.Invoke();
        EXPECT_FALSE(rate.window->shown());
        // A plain close adds 1, so rating itself accounts for the other 3.
        EXPECT_EQ(Record().showTimes, 4);   // never again, plus the close
        ASSERT_EQ(rate.opener->opened.size(), c.opensPage ? 1u : 0u);
        if (c.opensPage) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(rate.opener->opened[0].rfind("market://details?id=", 0), 0u);
            EXPECT_EQ(rate.opener->showTimesThen[0], 0);   // opened before the record was written
        }
    }
}

TEST(PomvaleRateUsWindow, ClosingCountsAndStampsTheTime) {
    RateUs rate;
    // Lets game time run, so that the stamped time is above zero and differs from an untouched
    // record.
    rate.game.Step(40);
    rate.window->closeButton->onClick.Invoke();
    EXPECT_FALSE(rate.window->shown());
    const Pomvale::RateUsData record = Record();
    EXPECT_EQ(record.showTimes, 1);
    const auto* gameTime = rate.game.root().Get<HalvernTools::ECSGame::GameTimeController>();
    EXPECT_GT(record.lastShownTime, 0.0f);
    EXPECT_EQ(record.lastShownTime, gameTime->totalTime);
    // Showing the window again starts without a choice.
    rate.window->SetShown(true);
    EXPECT_EQ(rate.Lit(), 0);
    EXPECT_FALSE(rate.window->hintText->activeSelf());
}

TEST(PomvaleRateUsWindow, ShowingTheWindowAgainForgetsTheEarlierChoice) {
    struct Case {
        const char* name;
        std::vector<int> chosen;   // before closing
    };
    const Case cases[] = {{"five stars", {4}}, {"two stars", {1}}, {"three, then one", {2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RateUs rate;
        for (int star : c.chosen) rate.Choose(star);
        rate.window->closeButton->onClick.Invoke();
        rate.window->SetShown(true);
        rate.game.Step();
        EXPECT_EQ(rate.Lit(), 0);
        // Pressing the button is the real proof that the choice is gone: unlit stars could still
        // hide a remembered number.
        rate.window->rateButton->onClick.Invoke();
        EXPECT_TRUE(rate.window->hintText->activeSelf()) << "rated with the earlier choice";
        EXPECT_TRUE(rate.window->shown());
        EXPECT_TRUE(rate.opener->opened.empty());
        EXPECT_EQ(Record().showTimes, 1) << "only the close counts";
    }
}

TEST(PomvaleRateApp, ASaveWithoutTheRecordGetsOneWithZeros) {
    GameFixture game;
    game.MakeRoot();
    auto* rate = game.root().Get<Pomvale::PomvaleRateApp>();
    // Makes the old record differ from zero, so the zeros after the restart must come from a fresh
    // record.
    rate->IncrementShown();
    ECSUtils::RemoveEntity(ECSUtils::GetSingleEntity<Pomvale::RateUsData>(false));
    game.Restart();
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    // The save was loaded and not replaced by a new game, so the record was added to an existing
    // world.
    EXPECT_FALSE(root.firstLaunch());
    const Pomvale::RateUsData record = Record();
    EXPECT_EQ(record.showTimes, 0);
    EXPECT_EQ(record.lastShownTime, 0.0f);
    EXPECT_EQ(root.Get<Pomvale::PomvaleRateApp>()->updateEvery(), 30);
}

TEST(HCAnalyticsManager, LevelEventsReachTheSdk) {
    GameFixture game;
    Pomvale::HCAnalyticsManager::LevelStart("3");
    Pomvale::HCAnalyticsManager::LevelFinish("3", 2);
    Pomvale::HCAnalyticsManager::LevelFailed("4");
    // A finish is noted as an outcome of 1 or 0, the score and then the level: level 3 with score
    // 2 gives "1 2 3", and a failed level 4 gives "0 0 4".
    EXPECT_EQ(game.devices.analytics->calls,
              (std::vector<std::string>{"GameStarted 3", "GameFinished 1 2 3", "GameFinished 0 0 4"}));
}

}  // namespace
}  // namespace GameTests
