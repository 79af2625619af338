/*
 * Opens the share, permission and rating dialogs from their templates, presses their buttons and
 * checks the answers. The first two return a Task<bool> that completes some frames later, once the
 * dialog has been destroyed, so a test must step the engine between the press and reading the
 * result. The answer is read from a static flag that all dialogs of one class share. Show returns
 * no dialog pointer to these tests, so they find the dialog by the name of its clone.
 */
#include "ui/NativeWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/Errors.h"
#include "tests/ui/PopupTestScene.h"
#include "tests/ui/WindowsTestSupport.h"
#include "ui/AskPermissionNativeWindow.h"
#include "ui/RateAppNativeWindow.h"
#include "ui/ShareNativeWindow.h"
#include "PomvaleBuildPaths.h"

namespace {

using Engine::GameObject;
using Engine::Task;
using HalvernTools::AskPermissionNativeWindow;
using HalvernTools::NativeWindow;
using HalvernTools::RateAppNativeWindow;
using HalvernTools::ShareNativeWindow;

class NativeWindowTest : public ::testing::Test {
protected:
    static TestSupport::EngineFixtureOptions PackagedAssets() {
        TestSupport::EngineFixtureOptions options = WindowTests::Options();
        options.assetsDir = POMVALE_ASSETS_DIR;
        return options;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no dialog is
        // opened without its canvas.
        ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
        engine.StepFrame();
    }

    // The options method is static because this initialiser calls it while the fixture is still
    // being constructed.
    TestSupport::EngineFixture engine{PackagedAssets()};
};

// The packaged dialogs' buttons, in screen pixels (1080 x 1920, scale 1).
constexpr float shareOkX = 740.0f, shareCancelX = 340.0f, shareButtonsY = 740.0f;
constexpr float askOkX = 740.0f, askCancelX = 340.0f, askButtonsY = 790.0f;

TEST_F(NativeWindowTest, TheShareDialogAnswersThroughItsButtonsAndDestroysItself) {
    struct Case {
        const char* name;
        float x;
        bool expected;
    };
    const Case cases[] = {{"share", shareOkX, true}, {"cancel", shareCancelX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task<bool> shared = ShareNativeWindow::Show("Share the garden", "Look at my trees");
        GameObject* dialog = GameObject::Find("ShareNativeWindow(Clone)");
        ASSERT_NE(dialog, nullptr);
        auto* share = dialog->GetComponent<ShareNativeWindow>();
        EXPECT_EQ(share->title->text, "Share the garden");
        EXPECT_EQ(share->text->text, "Look at my trees");
        // The first case leaves the flag true, so in the second case this check also proves that
        // Show resets it.
        EXPECT_FALSE(ShareNativeWindow::success);
        engine.StepFrame();
        engine.Click(c.x, shareButtonsY);
        // This frame lets the dialog go away and the waiting task complete. The task is asserted
        // complete before its result is read.
        engine.StepFrame();
        ASSERT_TRUE(shared.IsCompletedSuccessfully());
        EXPECT_EQ(shared.Result(), c.expected);
        // The old dialog has to be gone here, or the next case could find it under the same clone
        // name.
        EXPECT_EQ(GameObject::Find("ShareNativeWindow(Clone)"), nullptr);
    }
}

TEST_F(NativeWindowTest, ThePermissionDialogAnswersThroughItsButtons) {
    // Allow runs first, so a true left over from it would make the deny case fail.
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allow" : "deny");
        Task<bool> asked = AskPermissionNativeWindow::Show();
        engine.StepFrame();
        engine.Click(allow ? askOkX : askCancelX, askButtonsY);
        engine.StepFrame();
        ASSERT_TRUE(asked.IsCompletedSuccessfully());
        EXPECT_EQ(asked.Result(), allow);
    }
}

TEST_F(NativeWindowTest, TwoDialogsOfOneClassShareTheirResult) {
    Task<bool> first = AskPermissionNativeWindow::Show();
    auto* firstDialog = GameObject::Find("AskPermissionNativeWindow(Clone)")->GetComponent<AskPermissionNativeWindow>();
    // The first dialog stays alive until the end of the frame. Renaming it frees the clone name,
    // so the next Find returns the second dialog.
    firstDialog->gameObject().SetName("First");
    // The button is invoked directly because a click would need frames, and the first task must
    // still be waiting when the second dialog opens.
    firstDialog->okButton->onClick.Invoke();
    EXPECT_TRUE(AskPermissionNativeWindow::success);
    Task<bool> second = AskPermissionNativeWindow::Show();   // resets the shared flag
    EXPECT_FALSE(AskPermissionNativeWindow::success);
    auto* secondDialog =
        GameObject::Find("AskPermissionNativeWindow(Clone)")->GetComponent<AskPermissionNativeWindow>();
    secondDialog->gameObject().SetName("Second");
    // Destroyed at the end of this frame; the waiting caller sees it gone at the next one.
    engine.StepFrames(2);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(first.Result());   // read after the second dialog reset the flag
    Task<bool> third = AskPermissionNativeWindow::Show();
    auto* thirdDialog = GameObject::Find("AskPermissionNativeWindow(Clone)");
    thirdDialog->SetName("Third");
    // Opening the third dialog reset the flag to false, this OK sets it to true, and the cancel on
    // the next line leaves it alone. Both waiting tasks then read true.
    secondDialog->okButton->onClick.Invoke();
    thirdDialog->GetComponent<AskPermissionNativeWindow>()->cancelButton->onClick.Invoke();
    engine.StepFrames(2);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    ASSERT_TRUE(third.IsCompletedSuccessfully());
    EXPECT_TRUE(second.Result());
    EXPECT_TRUE(third.Result());   // an OK on either sets it for both
}

TEST_F(NativeWindowTest, TheRateDialogOpensAndItsCloseButtonDestroysIt) {
    // This dialog hands back no answer to wait for, so the test can only check that it exists and
    // later does not.
    RateAppNativeWindow::Show();
    ASSERT_NE(GameObject::Find("RateAppNativeWindow(Clone)"), nullptr);
    engine.StepFrame();
    engine.Click(540.0f, 790.0f);
    engine.StepFrame();
    EXPECT_EQ(GameObject::Find("RateAppNativeWindow(Clone)"), nullptr);
}

TEST_F(NativeWindowTest, AMissingOrWrongTemplateFailsClearly) {
    EXPECT_THROW(static_cast<void>(NativeWindow::Show("NoSuchDialog")), HalvernTools::ToolkitError);
    // The message window template holds no dialog.
    EXPECT_THROW(static_cast<void>(NativeWindow::Show("MessageWindow")), HalvernTools::ToolkitError);
}

// A plain TEST is used because the fixture above always loads the packaged assets, and this case
// needs them absent.
TEST(NativeWindowWithoutTemplates, TheAwaitableDialogsFault) {
    TestSupport::EngineFixture engine(WindowTests::Options());
    Task<bool> shared = ShareNativeWindow::Show("t", "x");
    Task<bool> asked = AskPermissionNativeWindow::Show();
    // An awaitable dialog delivers the missing template as a faulted task and does not throw from
    // Show. The rating dialog has no task to carry the error, so it throws directly.
    EXPECT_TRUE(shared.IsFaulted());
    EXPECT_TRUE(asked.IsFaulted());
    EXPECT_THROW(RateAppNativeWindow::Show(), HalvernTools::ToolkitError);
    static_cast<void>(shared.Error());
    static_cast<void>(asked.Error());
}

}  // namespace
