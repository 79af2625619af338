/*
 * Covers sharing a text, building store links and opening the store page. ShareManager turns a
 * text, an optional title and an optional callback into a request for the share sheet, and turns
 * the sheet's result into a bool. ShareSettings builds the link that ShareButton may append to its
 * text, and RateApp sends its link to the URL opener. With DeviceFixture the sheet and the opener
 * are recorders; the tests on the bare EngineFixture go through the desktop versions.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "foundation/HVNGameRoot.h"
#include "services/share/RateApp.h"
#include "services/share/ShareButton.h"
#include "services/share/ShareManager.h"
#include "services/share/ShareSettings.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/ui/PopupTestScene.h"
#include "ui/ShareNativeWindow.h"
#include "PomvaleBuildPaths.h"

namespace {

using Engine::DevicePlatform;
using Engine::ShareResult;
using HalvernTools::ShareManager;
using HalvernTools::ShareSettings;
using ::testing::ElementsAre;

// Only a definite NotShared answers false. Unknown answers true, so a platform that cannot tell
// the outcome counts as a success.
TEST(ShareManager, TheAnswerIsTrueUnlessTheTextWasNotShared) {
    struct Case {
        ShareResult outcome;
        bool expected;
    };
    const Case cases[] = {{ShareResult::Shared, true}, {ShareResult::NotShared, false}, {ShareResult::Unknown, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::ShareResultName(c.outcome));
        ServicesTests::DeviceFixture fixture;
        // Set before the call, since the scripted sheet may answer while Share is still running;
        // the answer is checked straight after, with no frame in between.
        fixture.devices.share->outcome = c.outcome;
        std::vector<bool> answers;
        ShareManager::Share("Look at my garden", std::string("My garden"),
                            [&answers](bool shared) { answers.push_back(shared); });
        // Collecting answers in a list also proves that the callback ran exactly once.
        EXPECT_THAT(answers, ElementsAre(c.expected));
        ASSERT_EQ(fixture.devices.share->requests.size(), 1u);
        const Engine::ShareRequest& request = fixture.devices.share->requests[0].request;
        EXPECT_EQ(request.text, "Look at my garden");
        EXPECT_EQ(request.title, "My garden");
        // The title is sent a second time as the subject.
        EXPECT_EQ(request.subject, "My garden");
    }
}

TEST(ShareManager, AMissingOrEmptyTitleSetsNeitherTitleNorSubject) {
    ServicesTests::DeviceFixture fixture;
    // An empty title is treated like none at all, so the request's optional fields stay unset and
    // do not hold an empty string.
    ShareManager::Share("one", std::string());
    ShareManager::Share("two");
    // This overload takes the callback directly after the text, without a title.
    ShareManager::Share("three", [](bool) {});
    const auto& requests = fixture.devices.share->requests;
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& entry : requests) {
        SCOPED_TRACE(entry.request.text);
        EXPECT_FALSE(entry.request.title.has_value());
        EXPECT_FALSE(entry.request.subject.has_value());
    }
    EXPECT_FALSE(requests[0].withCallback);
    EXPECT_FALSE(requests[1].withCallback);
    // The sheet can see whether anyone waits for the answer; the flag is set only when the caller
    // passed a callback.
    EXPECT_TRUE(requests[2].withCallback);
}

TEST(ShareManager, TheDesktopSheetPutsTheTextOnTheClipboard) {
    TestSupport::EngineFixture engine(ServicesTests::Options());
    std::vector<bool> answers;
    ShareManager::Share("Pomvale is fun", std::string("Title"), [&answers](bool shared) { answers.push_back(shared); });
    EXPECT_EQ(engine.runtime().clipboard().GetText(), "Pomvale is fun");
    // The desktop has no sheet to wait for, so copying the text counts as shared and the answer
    // arrives before Share returns.
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST(ShareManager, TheEmulationAnswersWithTheDialogsResult) {
    // The packaged assets are needed because the dialog is created from a template, as the
    // "(Clone)" in its name shows.
    ServicesTests::DeviceFixture fixture{DevicePlatform::Other, POMVALE_ASSETS_DIR};
    ASSERT_TRUE(fixture.engine.LoadScene(PopupTests::canvasScene));
    fixture.engine.StepFrame();
    std::vector<bool> answers;
    // Keep the task: it is still open while the dialog waits for a press, and its end is checked
    // below. The dialog is found without stepping a frame, so the task runs up to that point at
    // once.
    Engine::Task<void> shown =
        ShareManager::ShowEmulation("text", "title", [&answers](bool shared) { answers.push_back(shared); });
    Engine::GameObject* dialog = Engine::GameObject::Find("ShareNativeWindow(Clone)");
    ASSERT_NE(dialog, nullptr);
    dialog->GetComponent<HalvernTools::ShareNativeWindow>()->OnOkSuccessPressed();
    // The press only sets the result; the task gets frames to pick it up, call the callback and
    // finish.
    fixture.engine.StepFrames(2);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_THAT(answers, ElementsAre(true));
    // The emulation stands in for the sheet, so no real share request may be made.
    EXPECT_TRUE(fixture.devices.share->requests.empty());
}

TEST(ShareSettings, TheStoreLinkFollowsThePlatformAndTheConfiguredHosts) {
    ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
    ShareSettings& settings = ShareSettings::instance();
    settings.gameNameIOS = "Roza Re - Didaru 2.0";
    HalvernTools::HVNSettings::instance().appleAppId = "123";
    // The link is built anew at each read from the current platform. Android gets the Play link
    // with the package name; iPhone and the editor get the App Store link with the game name and
    // the Apple id.
    EXPECT_EQ(settings.gameLink(), "https://play.google.com/store/apps/details?id=com.halvern.pomvale");
    fixture.Play(DevicePlatform::IPhone);
    EXPECT_EQ(settings.gameLink(), "https://apps.apple.com/us/app/Roza-Re-Didaru-2-0/id123");
    fixture.Play(DevicePlatform::Editor);
    EXPECT_EQ(settings.gameLink(), "https://apps.apple.com/us/app/Roza-Re-Didaru-2-0/id123");

    // The hosts are settings too, and the static link builders below use them, while the rest of
    // each path stays the same.
    settings.iosStoreHost = "ios.store.test";
    settings.androidStoreHost = "android.store.test";
    EXPECT_EQ(ShareSettings::GetIOSGameLink("Pom", "9"), "https://ios.store.test/us/app/Pom/id9");
    EXPECT_EQ(ShareSettings::GetAndroidGameLink("a.b"), "https://android.store.test/store/apps/details?id=a.b");
}

TEST(ShareSettings, TheIOSGameIdTurnsSeparatorsSpacesAndDotsIntoDashes) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The separator " - " becomes one dash first, then each space and dot left over becomes its
    // own dash. So "Pom. Vale" gets two dashes, one for the dot and one for the space. "Trees  -
    // Fruit" has two spaces before the dash: one goes with the separator, the other turns into a
    // second dash. An empty name still gives the "/id" part.
    const Case cases[] = {
        {"Roza Re - Didaru 2.0", "Roza-Re-Didaru-2-0/id123"},
        {"Garden", "Garden/id123"},
        {"A - B - C", "A-B-C/id123"},
        {"Pom. Vale", "Pom--Vale/id123"},
        {"Trees  - Fruit", "Trees--Fruit/id123"},
        {"", "/id123"},
    };
    ServicesTests::DeviceFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShareSettings::GetIOSGameID(c.name, "123"), c.expected);
    }
}

TEST(ShareButton, AClickSharesTheTextWithOrWithoutTheStoreLink) {
    struct Case {
        DevicePlatform platform;
        bool addGameLink;
        const char* expected;
    };
    const Case cases[] = {
        {DevicePlatform::Android, false, "Grow with me"},
        {DevicePlatform::Android, true,
         "Grow with me\nhttps://play.google.com/store/apps/details?id=com.halvern.pomvale"},
        {DevicePlatform::IPhone, false, "Grow with me"},
        {DevicePlatform::IPhone, true, "Grow with me\nhttps://apps.apple.com/us/app/Pomvale/id42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ServicesTests::DeviceFixture fixture{c.platform};
        ShareSettings::instance().gameNameIOS = "Pomvale";
        HalvernTools::HVNSettings::instance().appleAppId = "42";
        Engine::GameObject& object = Engine::GameObject::Create("Share");
        object.SetActive(false);
        auto& button = object.AddComponent<Engine::Button>();
        // The share button is given no button reference and has to use the one on its own object.
        auto& share = object.AddComponent<HalvernTools::ShareButton>();
        share.text = "Grow with me";
        share.title = "Pomvale";
        share.addGameLink = c.addGameLink;
        // Activated once the text, title and link flag are set, so the component is enabled fully
        // configured.
        object.SetActive(true);
        button.onClick.Invoke();
        ASSERT_EQ(fixture.devices.share->requests.size(), 1u);
        // The link goes on a line of its own after the text; without the flag the text is sent
        // unchanged.
        EXPECT_EQ(fixture.devices.share->requests[0].request.text, c.expected);
        EXPECT_EQ(fixture.devices.share->requests[0].request.title, "Pomvale");
        EXPECT_FALSE(fixture.devices.share->requests[0].withCallback);
    }
}

TEST(RateApp, OpensTheStorePageOnEveryPlatform) {
    for (const DevicePlatform platform : {DevicePlatform::Android, DevicePlatform::IPhone, DevicePlatform::Other}) {
        ServicesTests::DeviceFixture fixture{platform};
        HalvernTools::RateApp::Open();
        EXPECT_THAT(fixture.devices.urlOpener->opened, ElementsAre("market://details?id=com.halvern.pomvale"));
    }
}

TEST(RateAppButton, AClickOpensTheStoreThenRaisesOnPressed) {
    ServicesTests::DeviceFixture fixture;
    Engine::GameObject& object = Engine::GameObject::Create("Rate");
    object.SetActive(false);
    auto& button = object.AddComponent<Engine::Button>();
    auto& rate = object.AddComponent<HalvernTools::RateAppButton>();
    rate.button = &button;
    std::vector<std::size_t> openedWhenPressed;
    // Records how many links were open at the moment of the event: 1 means the store was opened
    // first, while 0 would mean the event came too early.
    rate.onPressed.AddListener([&] { openedWhenPressed.push_back(fixture.devices.urlOpener->opened.size()); });
    object.SetActive(true);
    button.onClick.Invoke();
    EXPECT_THAT(fixture.devices.urlOpener->opened, ElementsAre("market://details?id=com.halvern.pomvale"));
    EXPECT_THAT(openedWhenPressed, ElementsAre(1u));

    // Without a button there is nothing to listen to.
    Engine::GameObject& unbound = Engine::GameObject::Create("Unbound");
    auto& otherButton = unbound.AddComponent<Engine::Button>();
    // Unlike ShareButton, this component does not pick up the button on its own object, so the
    // click below must leave the count at the one link opened above.
    unbound.AddComponent<HalvernTools::RateAppButton>();
    otherButton.onClick.Invoke();
    EXPECT_EQ(fixture.devices.urlOpener->opened.size(), 1u);
}

TEST(RateApp, TheDesktopOpenerLogsTheLinksSchemeAndHost) {
    TestSupport::EngineFixture engine(ServicesTests::Options());
    TestSupport::LogCapture log;
    HalvernTools::RateApp::Open();
    // The log stops before the query, so the package id does not appear in it.
    EXPECT_THAT(log.Infos(), ElementsAre("Application: open URL market://details"));
}

}  // namespace
