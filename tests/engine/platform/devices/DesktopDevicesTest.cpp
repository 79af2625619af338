#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/devices/DesktopAnalytics.h"
#include "engine/platform/devices/DesktopReachability.h"
#include "engine/platform/devices/DesktopUrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using ::testing::ElementsAre;

TEST(DesktopShareSheet, PutsTheTextOnTheClipboardAndReportsItShared) {
    TestSupport::EngineFixture engine;
    std::vector<Engine::ShareResult> results;
    engine.runtime().shareSheet().Share({"Shared text", std::string("Title"), std::string("Title")},
                                        [&results](Engine::ShareResult result) { results.push_back(result); });
    EXPECT_EQ(engine.runtime().clipboard().GetText(), "Shared text");
    EXPECT_THAT(results, ElementsAre(Engine::ShareResult::Shared));
    engine.runtime().shareSheet().Share({"No answer wanted", std::nullopt, std::nullopt}, {});
    EXPECT_EQ(engine.runtime().clipboard().GetText(), "No answer wanted");
}

TEST(DesktopUrlOpener, OnlyTextsWithASchemeAreHandedToTheDesktop) {
    struct Case {
        const char* url;
        bool handed;
    };
    const Case cases[] = {
        {"market://details?id=com.halvern.pomvale", true},
        {"https://example.com/a b", true},
        {"mailto:dev@example.com", true},
        {"a+b-c.d:rest", true},
        {"--help", false},
        {"-x:y", false},
        {"1http://x", false},
        {"no scheme", false},
        {"", false},
        {"http://x\ny", false},
        {"ht tp://x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Engine::DesktopUrlOpener::CanHandOver(c.url), c.handed);
    }
}

TEST(DesktopUrlOpener, HeadlessItLogsTheSchemeAndHostOnlyAndStartsNothing) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"market://details?id=x", "market://details"},
        {"mailto:dev@example.com?subject=Broken%20save&body=secret", "mailto:"},
        {"https://user:password@example.com:8443/path?token=abc#part", "https://example.com"},
        {"http://[::1]:8080/x", "http://[::1]"},
        {"http://[::1]", "http://[::1]"},
        {"https://example.com", "https://example.com"},
        {"file:///home/player/save.dat", "file://"},
        {"no scheme at all", "(not a URL)"},
        {"", "(not a URL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        TestSupport::EngineFixture engine;
        TestSupport::LogCapture log;
        engine.runtime().urlOpener().OpenURL(c.url);
        EXPECT_THAT(log.Infos(), ElementsAre(std::string("Application: open URL ") + c.logged));
        EXPECT_TRUE(log.Warnings().empty());
    }
}

TEST(DesktopReachability, AnswersWithoutFailing) {
    const Engine::NetworkReachability reachability = Engine::DesktopReachability().internetReachability();
    EXPECT_NE(reachability, Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(DesktopAnalytics, AppendsOneJsonLinePerEventToItsFile) {
    TestSupport::EngineFixture engine;
    const std::filesystem::path file = engine.dataDir() / "Analytics.jsonl";
    Engine::IAnalytics& analytics = engine.runtime().analytics();
    analytics.GameStarted("0");
    analytics.GameFinished(true, 3, "0");
    analytics.GameFinished(false, 0, "1");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string ticks = std::to_string(engine.clock().UtcNowTicks());
    EXPECT_THAT(lines,
                testing::ElementsAre(
                    R"({"event":"game_started","level":"0","ticks":)" + ticks + "}",
                    R"({"event":"game_finished","completed":true,"score":3,"level":"0","ticks":)" + ticks + "}",
                    R"({"event":"game_finished","completed":false,"score":0,"level":"1","ticks":)" + ticks + "}"));
}

// Faults caught: an event for a file that cannot be written taking the game down, and a FIFO in the
// file's place blocking the game for ever (waiting for a reader). Each drops the event at once with
// an error that says why.
TEST(DesktopAnalytics, AnUnwritableFileDropsTheEventWithAnError) {
    TestSupport::EngineFixture engine;
    std::filesystem::create_directory(engine.dataDir() / "a folder");
    ASSERT_EQ(::mkfifo((engine.dataDir() / "a fifo").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* why;
    };
    const Case cases[] = {
        {"in a missing folder", engine.dataDir() / "missing" / "Analytics.jsonl", "No such file or directory"},
        {"a folder in its place", engine.dataDir() / "a folder", "is a directory"},
        {"a FIFO with no reader in its place", engine.dataDir() / "a fifo", "is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        Engine::DesktopAnalytics analytics(c.file);
        analytics.GameStarted("0");
        EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("Analytics: cannot write")));
        EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr(c.why)));
    }
}

}  // namespace
