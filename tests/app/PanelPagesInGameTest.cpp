// The developer tools' pages in the game as it ships: the garden's developer panel lists them, the
// corner gesture opens it, each page's tab shows it, and the Performance page's switches change the
// running garden through the panel and give it back whole.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "debug/DebugPanel.h"
#include "debug/DebugPanelItemView.h"
#include "debug/DebugScenePerformance.h"
#include "debug/LogsDebugView.h"
#include "debug/PerformanceBudgetDebugView.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Button.h"
#include "foundation/BuildMode.h"
#include "game/PomvaleRoot.h"
#include "game/levels/PomvaleMoneyController.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/PanelInGame.h"
#include "PomvaleBuildPaths.h"

namespace {

using HalvernTools::DebugTools::DebugPanel;
using HalvernTools::DebugTools::DebugPanelItemView;

// Gives each test its own engine with the garden loaded and the developer panel already open, so a
// test body starts at its first tab. ShowTab and Press find objects by name among the shown ones
// and invoke their click handlers directly, without going through the pointer; only the opening
// gesture uses mouse events.
class PanelPagesInGame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        // Scene 0 hands over to the garden within some frames. The loop gives up after ten, and a
        // game that never got there is then caught by the panel check below.
        for (int frame = 0; frame < 10 && engine.runtime().scenes().activeScene().name != "Garden"; ++frame)
            engine.StepFrame();
        engine.StepFrames(3);
        panel = DebugPanel::instance();
        ASSERT_NE(panel, nullptr) << "the game scene holds the panel";
        // Three taps in the top-left corner open it.
        const float top = static_cast<float>(Engine::Screen::height()) - 20.0f;
        // Press and release fall in separate frames of 0.05 s, so the engine sees each as its own
        // event and the three taps take 0.3 s of stepped time. Screen y grows upward, hence the
        // height minus 20.
        for (int i = 0; i < 3; ++i) {
            engine.MouseDown(20.0f, top);
            engine.StepFrame(0.05f);
            engine.MouseUp(20.0f, top);
            engine.StepFrame(0.05f);
        }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // panel without checking it again.
        ASSERT_TRUE(panel->shown());
    }
    // Presses the tab's button; the page of that template name must then be shown.
    Engine::GameObject& ShowTab(const std::string& tab, const std::string& page) {
        const Engine::Transform* button = AppTests::FindShown(panel->transform(), tab + "TabButton");
        // The ASSERT macros need a function returning void, and this one returns a reference, so
        // it throws; GoogleTest reports the exception as the test's failure.
        if (button == nullptr) throw std::runtime_error("no tab button " + tab);
        button->gameObject().GetComponent<Engine::Button>()->onClick.Invoke();
        engine.StepFrame(0.05f);
        // A page made from a template carries the suffix, as in "AdsDebugView(Clone)"; one placed
        // in the panel directly has the bare name, which is tried next.
        const Engine::Transform* shown = AppTests::FindShown(panel->transform(), page + "(Clone)");
        if (shown == nullptr) shown = AppTests::FindShown(panel->transform(), page);
        if (shown == nullptr) throw std::runtime_error("the " + tab + " tab does not show " + page);
        return shown->gameObject();
    }
    // A missing button ends only this function: the test is marked failed, but its body runs on.
    void Press(Engine::GameObject& page, const std::string& name) {
        const Engine::Transform* found = AppTests::FindShown(page.transform(), name);
        ASSERT_NE(found, nullptr) << name;
        found->gameObject().GetComponent<Engine::Button>()->onClick.Invoke();
    }

    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
    DebugPanel* panel = nullptr;
};

TEST_F(PanelPagesInGame, EveryPageIsReachableThroughItsTab) {
    struct Case {
        const char* tab;
        const char* page;
    };
    // Several pages share the "common" tab; its button is pressed anew for each, so pressing the
    // tab already chosen must keep its pages shown.
    const Case cases[] = {
        {"Performance", "PerformanceDebugView"},
        {"ChromaKey", "ChromaKeyDebugView"},
        {"HC", "PomvaleDebugPanelTab"},
        {"Ads", "AdsDebugView"},
        {"common", "TargetFrameRateDebugView"},
        {"common", "TouchesDebugView"},
        {"common", "ShareDebugView"},
        {"common", "InternetDebugView"},
        {"common", "WindowsDebugView"},
        {"common", "LocalizationDebugView"},
        {"ECS", "RateAppAdvancedDebugView"},
    };
    // Created after SetUp, so it judges the tab presses and not the game's start.
    TestSupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_NE(ShowTab(c.tab, c.page).GetComponent<DebugPanelItemView>(), nullptr);
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// The header of the Logs page names the build that runs: the commit, build number and date the
// build wrote into the BuildInfo asset of its generated assets when it configured.
TEST_F(PanelPagesInGame, TheLogsHeaderNamesTheBuildThatRuns) {
    std::ifstream file(std::string(POMVALE_GENERATED_ASSETS_DIR) + "/Resources/BuildInfo.json");
    ASSERT_TRUE(file) << "configuring the build writes the BuildInfo asset into the build folder";
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object and so fails the next check.
    const auto asset = nlohmann::ordered_json::parse(file, nullptr, false);
    ASSERT_TRUE(asset.is_object());
    // A missing key reads as an empty string. The patterns below reject that for the number and
    // the date, while an empty commit passes and leaves its place in the header empty.
    const std::string number = asset.value("buildVersion", "");
    const std::string commit = asset.value("commitHash", "");
    const std::string date = asset.value("dateString", "");
    EXPECT_THAT(number, testing::MatchesRegex("[0-9]+"));
    // Checks the shape only, two digits each for day, month and year: "07.03.25" matches,
    // "7.3.2025" does not.
    EXPECT_THAT(date, testing::MatchesRegex("[0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]"));

    Engine::GameObject& page = ShowTab("Logs", "LogsDebugView");
    const auto* logs = page.GetComponent<HalvernTools::DebugTools::LogsDebugView>();
    ASSERT_NE(logs, nullptr);
    ASSERT_TRUE(logs->buildInfo);
    const std::string header = logs->buildInfo->text;
    // With version 1.2, build number 57 and a commit starting 0123456789ab, the header begins
    // "1.2(57)-1-" and holds "0123456789", the first ten characters of the commit.
    EXPECT_EQ(header, Engine::Application::version() + "(" + number + ")-1-" +
                          HalvernTools::BuildModeName(HalvernTools::BuildMode::type()) + "-NFR-" +
                          Engine::Application::platformName() + "-" + commit.substr(0, 10) + "-Local-" + date);
}

TEST_F(PanelPagesInGame, ScriptsGoOffAndComeBackThroughThePanelWithNothingLost) {
    Engine::GameObject& page = ShowTab("Performance", "PerformanceDebugView");
    auto* root = Pomvale::PomvaleRoot::instance();
    ASSERT_NE(root, nullptr);
    const double money = root->money->amount();
    Press(page, "DisableScripts");
    EXPECT_FALSE(root->enabled());
    EXPECT_TRUE(panel->enabled()) << "the panel keeps working";
    // Frames pass while the root is disabled, so the switch back on is tested after a real gap and
    // not within the same frame.
    engine.StepFrames(10);
    Press(page, "EnableScripts");
    EXPECT_TRUE(root->enabled());
    EXPECT_TRUE(
        page.GetComponentInChildren<HalvernTools::DebugTools::DebugComponentsPerformance>()->componentsEnabled());
    // The open panel holds the game paused; closing it lets the next 30 frames run the re-enabled
    // scripts on a moving clock.
    panel->SetShown(false);
    engine.StepFrames(30);
    // Compared exactly, since neither the switch nor the frames after it may touch the amount.
    EXPECT_EQ(root->money->amount(), money);
    EXPECT_GT(root->time(), 0.0f);
}

}  // namespace
