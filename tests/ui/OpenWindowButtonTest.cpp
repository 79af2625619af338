/*
 * Clicks buttons that carry a window name and checks which registered windows are shown
 * afterwards.
 */
#include "ui/OpenWindowButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using Engine::GameObject;
using ::testing::IsEmpty;
using namespace WindowTests;

TEST(OpenWindowButton, AClickShowsTheWindowOfThatNameAndAnUnknownNameShowsNothing) {
    TestSupport::EngineFixture engine(Options());
    TestSupport::LogCapture capture;
    RegistryBuilder builder;
    auto& menu = AddWindow<PlainWindow>(builder.root, "Menu");
    // The last argument makes this window start out shown, so there is a visible window that a
    // click can replace.
    auto& other = AddWindow<OtherWindow>(builder.root, "Other", true);
    builder.Create();

    struct Case {
        const char* windowName;
        bool menuShown;
        bool otherShown;
    };
    // The windows carry their state from one case to the next. The unknown name runs first and
    // must leave Other shown; Menu then appears and Other is hidden.
    const Case cases[] = {{"Nothing", false, true}, {"Menu", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowName);
        GameObject& object = GameObject::Create("OpenButton");
        // The button object is activated only after windowName is set, so the component starts
        // with its name in place.
        object.SetActive(false);
        auto& button = object.AddComponent<Engine::Button>();
        object.AddComponent<HalvernTools::OpenWindowButton>().windowName = c.windowName;
        object.SetActive(true);
        button.onClick.Invoke();
        EXPECT_EQ(menu.shown(), c.menuShown);
        EXPECT_EQ(other.shown(), c.otherShown);
    }
    // An unknown name is tolerated quietly: it must not log an error either.
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

}  // namespace
