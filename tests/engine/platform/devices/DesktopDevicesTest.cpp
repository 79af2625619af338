#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/devices/DesktopReachability.h"
#include "engine/platform/devices/DesktopUrlOpener.h"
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

TEST(DesktopUrlOpener, HeadlessItLogsTheLinkAndStartsNothing) {
    TestSupport::EngineFixture engine;
    TestSupport::LogCapture log;
    engine.runtime().urlOpener().OpenURL("market://details?id=x");
    EXPECT_THAT(log.Infos(), ElementsAre("Application: open URL market://details?id=x"));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST(DesktopReachability, AnswersWithoutFailing) {
    const Engine::NetworkReachability reachability = Engine::DesktopReachability().internetReachability();
    EXPECT_NE(reachability, Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
