#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/platform/QualitySettings.h"
#include "support/EngineFixture.h"

namespace {

TEST(Screen, ResolutionRequestsApplyAtOnceWithoutAWindow) {
    TestSupport::EngineFixture engine;
    EXPECT_EQ(Engine::Screen::currentResolution(), (Engine::Resolution{1080, 1920, 60}));
    EXPECT_EQ(Engine::Screen::resolutions(), std::vector<Engine::Resolution>{Engine::Screen::currentResolution()});
    Engine::Screen::SetResolution(720, 1280, true, 30);
    EXPECT_EQ(Engine::Screen::currentResolution(), (Engine::Resolution{720, 1280, 60}));
    Engine::Screen::SetResolution(1280, 0, false);
    EXPECT_EQ(Engine::Screen::width(), 1280);
    EXPECT_EQ(Engine::Screen::height(), 1);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Engine::Screen::fullScreen());
    EXPECT_EQ((Engine::Resolution{1080, 1920, 60}).ToString(), "1080 x 1920 @ 60Hz");
}

TEST(QualitySettings, VSyncCountStaysInItsRange) {
    TestSupport::EngineFixture engine;
    EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 1);
    struct Case {
        int set;
        int expected;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{5, 4}, Case{-2, 0}}) {
        SCOPED_TRACE(c.set);
        Engine::QualitySettings::SetVSyncCount(c.set);
        EXPECT_EQ(Engine::QualitySettings::vSyncCount(), c.expected);
    }
}

}  // namespace
