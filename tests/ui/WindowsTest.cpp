/*
 * Tests the window registry: how it lists windows, finds or copies them by class and name, keeps
 * one shown at a time, and reports whether input is blocked. The usual path is to add windows
 * under the builder's inactive root, call Create() to run the registry's creation step, then act
 * through Window or Windows. LoggingWindow writes each SetShown call to the fixture's log, so a
 * test can check the order of showing and hiding and also that no such call was made. Blocking and
 * the backdrop depend on the end-of-frame step, so those tests step the engine between checks.
 */
#include "ui/Windows.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Errors.h"
#include "support/LogCapture.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using Engine::GameObject;
using HalvernTools::Window;
using HalvernTools::WindowOrientation;
using HalvernTools::Windows;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace WindowTests;

// Runs a function in its disable step.
class OnDisableCall final : public Engine::Component {
public:
    // May be left empty, in which case disabling the object does nothing more.
    std::function<void()> call;
    void OnDisable() override {
        if (call) call();
    }
};

// Points the static log of LoggingWindow at this fixture's recorder while a test runs. Members are
// destroyed in reverse order, so log goes before engine; TearDown clears the pointer earlier, and
// windows that go down with the engine cannot reach a dead recorder.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override { LoggingWindow::log = &log; }
    void TearDown() override { LoggingWindow::log = nullptr; }

    TestSupport::EngineFixture engine{Options()};
    TestSupport::EventRecorder log;
};

TEST_F(WindowsTest, TheRegistryListsEveryWindowBelowItInHierarchyOrder) {
    RegistryBuilder builder;
    auto& a = AddWindow<PlainWindow>(builder.root, "A");
    auto& b = AddWindow<OtherWindow>(builder.root, "B", true);
    // Nested sits below B, so a depth-first walk gives A, B, Nested, C: a window's children come
    // before its next sibling. Hidden windows are listed as well.
    auto& nested = AddWindow<DerivedWindow>(b.gameObject(), "Nested");
    auto& c = AddWindow<PlainWindow>(builder.root, "C");
    Windows& registry = builder.Create();
    EXPECT_EQ(Windows::instance(), &registry);
    ASSERT_EQ(registry.windows.size(), 4u);
    EXPECT_EQ(registry.windows[0].Get(), &a);
    EXPECT_EQ(registry.windows[1].Get(), &b);
    EXPECT_EQ(registry.windows[2].Get(), &nested);
    EXPECT_EQ(registry.windows[3].Get(), &c);
}

TEST_F(WindowsTest, ShowingHidesTheOtherShownWindowsInListOrderFirst) {
    RegistryBuilder builder;
    AddWindow<PlainWindow>(builder.root, "A", true);
    AddWindow<PlainWindow>(builder.root, "B");
    AddWindow<PlainWindow>(builder.root, "C", true);
    auto& d = AddWindow<OtherWindow>(builder.root, "D", true);
    auto& e = AddWindow<OtherWindow>(builder.root, "E");
    builder.Create();

    e.SetShown(true);
    // E+ comes first because LoggingWindow records before it calls the base, which then hides the
    // others through their own SetShown. B was already hidden, so it gets no entry.
    EXPECT_THAT(log, ElementsAre("E+", "A-", "C-", "D-"));
    EXPECT_TRUE(e.shown());
    EXPECT_FALSE(d.shown());

    // Already shown: the others are still hidden.
    d.gameObject().SetActive(true);
    // SetActive bypasses SetShown, so D is now shown beside E without any hiding. Clearing drops
    // the entries of the first part.
    log.Clear();
    e.SetShown(true);
    EXPECT_THAT(log, ElementsAre("E+", "D-"));

    // Without closeOthers the others stay.
    d.closeOthers = false;
    // D was hidden by the call before, so this is a real change from hidden to shown while E is
    // open.
    log.Clear();
    d.SetShown(true);
    EXPECT_THAT(log, ElementsAre("D+"));
    EXPECT_TRUE(e.shown());
    EXPECT_TRUE(d.shown());

    // Two windows are open at this point, so closing has to go on past the first one it finds.
    Windows::CloseAll();
    EXPECT_FALSE(Windows::instance()->anyShown());
}

TEST_F(WindowsTest, ShownFollowsTheWindowsOwnActiveFlagWhateverItsParents) {
    RegistryBuilder builder;
    auto& a = AddWindow<PlainWindow>(builder.root, "A", true);
    Windows& registry = builder.Create();
    // The window is now inactive in the hierarchy, but its own flag is still set, and that flag is
    // what both checks read.
    builder.root.SetActive(false);
    EXPECT_TRUE(a.shown());
    EXPECT_TRUE(registry.anyShown());
}

TEST_F(WindowsTest, LookupByClassIsExactOrInheritedAndTemplatesAreCopiedOnce) {
    RegistryBuilder builder;
    auto& derived = AddWindow<DerivedWindow>(builder.root, "Derived");
    Windows& registry = builder.Create();
    // The template stands outside the registry's root, so it is not listed and no lookup may
    // return it as a window.
    GameObject& templateObject = GameObject::Create("PlainTemplate");
    auto& plainTemplate = templateObject.AddComponent<PlainWindow>();
    templateObject.SetActive(false);

    // The only listed window is a DerivedWindow: an exact search for PlainWindow misses it, and
    // without a template there is nothing to copy.
    EXPECT_EQ(registry.Get<PlainWindow>(nullptr, false), nullptr);
    EXPECT_EQ(registry.Get<PlainWindow>(nullptr, true), &derived);
    EXPECT_EQ(Window::Get<PlainWindow>(), nullptr);   // exact class
    EXPECT_EQ(Window::Get<DerivedWindow>(), &derived);

    // No exact match exists, so the template is copied. The copy goes under the registry's object
    // and to the end of the list, here index 1 after the derived window.
    PlainWindow* copy = registry.Get<PlainWindow>(&plainTemplate, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &plainTemplate);
    EXPECT_EQ(&copy->gameObject().transform().parent()->gameObject(), &builder.root);
    EXPECT_FALSE(copy->shown());   // keeps the template's active flag; Get never shows
    ASSERT_EQ(registry.windows.size(), 2u);
    EXPECT_EQ(registry.windows[1].Get(), copy);

    // The copy is now listed and matches exactly, so it is returned again and the list stays at
    // two.
    EXPECT_EQ(registry.Get<PlainWindow>(&plainTemplate, false), copy);
    EXPECT_EQ(registry.windows.size(), 2u);
    // With inheritance the derived window, earlier in the list, is found first.
    EXPECT_EQ(registry.Get<PlainWindow>(&plainTemplate, true), &derived);
    // None of the lookups or the copying went through SetShown.
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowsTest, ACopyOfAnActiveTemplateIsActiveButNotShownThroughTheSetter) {
    RegistryBuilder builder;
    auto& other = AddWindow<OtherWindow>(builder.root, "Other", true);
    Windows& registry = builder.Create();
    auto& plainTemplate = GameObject::Create("PlainTemplate").AddComponent<PlainWindow>();
    // Hiding the others is the work of SetShown, which a plain lookup does not call. The active
    // flag comes over from the template, so two windows are shown at once.
    PlainWindow* copy = registry.Get<PlainWindow>(&plainTemplate, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->shown());
    EXPECT_TRUE(other.shown());   // nothing was hidden
}

TEST_F(WindowsTest, ShowUsesTheTemplateOnlyWhenNoWindowMatches) {
    RegistryBuilder builder;
    auto& other = AddWindow<OtherWindow>(builder.root, "Other", true);
    Windows& registry = builder.Create();
    // With no match and no template the call gives null and must leave the open window alone.
    EXPECT_EQ(Window::Show<PlainWindow>(nullptr), nullptr);
    EXPECT_TRUE(other.shown());

    GameObject& templateObject = GameObject::Create("PlainTemplate");
    auto& plainTemplate = templateObject.AddComponent<PlainWindow>();
    templateObject.SetActive(false);
    // Here the copy is made and then shown through the setter, which is why the other window
    // closes, unlike with a plain Get.
    PlainWindow* shown = Window::Show<PlainWindow>(&plainTemplate);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->shown());
    EXPECT_FALSE(other.shown());
    EXPECT_EQ(Window::Show<PlainWindow>(&plainTemplate), shown);
    // The other window and one copy: the second Show found the first copy instead of making
    // another.
    EXPECT_EQ(registry.windows.size(), 2u);
}

TEST_F(WindowsTest, OrientationTwinsAreFoundByTheScreensOrientation) {
    RegistryBuilder builder;
    // The twins share name and class, so only the orientation field can tell them apart. Portrait
    // is first in the list, so a lookup that ignored orientation would fail in the landscape
    // cases.
    auto& portrait = AddWindow<PlainWindow>(builder.root, "Menu");
    portrait.orientation = WindowOrientation::Portrait;
    auto& landscape = AddWindow<PlainWindow>(builder.root, "Menu");
    landscape.orientation = WindowOrientation::Landscape;
    // Keeps the default orientation and has to be found in all four cases.
    auto& both = AddWindow<OtherWindow>(builder.root, "Both");
    Windows& registry = builder.Create();

    // One screen orientation, the twin it should select, and the two-way orientation the registry
    // should report for it.
    struct Case {
        Engine::ScreenOrientation screen;
        Window* expected;
        WindowOrientation reported;
    };
    const Case cases[] = {
        {Engine::ScreenOrientation::Portrait, &portrait, WindowOrientation::Portrait},
        {Engine::ScreenOrientation::PortraitUpsideDown, &portrait, WindowOrientation::Portrait},
        {Engine::ScreenOrientation::LandscapeLeft, &landscape, WindowOrientation::Landscape},
        {Engine::ScreenOrientation::LandscapeRight, &landscape, WindowOrientation::Landscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        // The orientation changes while the registry is alive, so each lookup has to use the
        // current value and not one kept from creation.
        Engine::Screen::SetOrientation(c.screen);
        EXPECT_EQ(registry.Get("Menu"), c.expected);
        EXPECT_EQ(registry.Get<PlainWindow>(nullptr, false), c.expected);
        EXPECT_EQ(registry.Get("Both"), &both);
        EXPECT_EQ(Windows::screenOrientation(), c.reported);
    }
    EXPECT_EQ(registry.Get("menu"), nullptr);   // names compare exactly
}

TEST_F(WindowsTest, InputIsBlockedForTheRestOfTheFrameInWhichTheLastWindowClosed) {
    RegistryBuilder builder;
    auto& window = AddWindow<PlainWindow>(builder.root, "A");
    builder.Create();
    // No end-of-frame step yet: blocked.
    EXPECT_FALSE(Windows::nothingShownAfterLoop());
    EXPECT_FALSE(Windows::inputNotBlocked());
    engine.StepFrame();
    EXPECT_TRUE(Windows::inputNotBlocked());

    window.SetShown(true);
    // An open window blocks without waiting for the end-of-frame step; only unblocking is delayed.
    EXPECT_FALSE(Windows::inputNotBlocked());   // at once
    engine.StepFrame();
    EXPECT_FALSE(Windows::nothingShownAfterLoop());

    std::vector<bool> seen;
    auto& probe = GameObject::Create("Probe").AddComponent<Probe>();
    // In the first frame the probe closes the window and still reads blocked, because the last
    // end-of-frame step saw it open. That frame's end notes that nothing is shown, so the second
    // frame reads unblocked. This keeps the click that closes a window from also acting on what
    // lies behind it.
    probe.onUpdate = [&] {
        if (window.shown()) window.SetShown(false);
        seen.push_back(Windows::inputNotBlocked());
    };
    engine.StepFrames(2);
    EXPECT_THAT(seen, ElementsAre(false, true));
}

TEST_F(WindowsTest, TheBackdropFollowsTheShownWindowsAtTheEndOfEachFrame) {
    RegistryBuilder builder;
    auto& window = AddWindow<PlainWindow>(builder.root, "A");
    GameObject& back = GameObject::Create("Back");
    Windows& registry = builder.Create();
    registry.backParent = &back;
    // The backdrop object starts active; the first end-of-frame step turns it off because no
    // window is shown.
    engine.StepFrame();
    EXPECT_FALSE(back.activeSelf());
    window.SetShown(true);
    // Showing a window does not touch the backdrop itself; the change comes with the next
    // end-of-frame step.
    EXPECT_FALSE(back.activeSelf());
    engine.StepFrame();
    EXPECT_TRUE(back.activeSelf());
}

TEST_F(WindowsTest, DestroyedWindowsReadAsAbsent) {
    RegistryBuilder builder;
    auto& first = AddWindow<PlainWindow>(builder.root, "A", true);
    auto& second = AddWindow<PlainWindow>(builder.root, "A");
    Windows& registry = builder.Create();
    // The destroyed window was first in the list, shown, and had the same name and class as the
    // second. Each lookup must pass over it, and its old shown state must not count.
    engine.runtime().Destroy(&first.gameObject());
    engine.StepFrame();
    EXPECT_EQ(registry.Get("A"), &second);
    EXPECT_EQ(registry.Get<PlainWindow>(nullptr, false), &second);
    EXPECT_FALSE(registry.anyShown());
    // Closing also walks the list and must get past the destroyed window.
    Windows::CloseAll();
}

// Fault caught: a window shown while hiding the others destroyed it at once, read afterwards (its
// object made active) though it was freed.
TEST_F(WindowsTest, AWindowDestroyedByTheHidingOfTheOthersIsNotShown) {
    RegistryBuilder builder;
    auto& a = AddWindow<PlainWindow>(builder.root, "A", true);
    auto& b = AddWindow<PlainWindow>(builder.root, "B");
    builder.Create();
    // The handle reads as empty once the window is destroyed, while the reference b would dangle.
    // After the SetShown below only the handle may be used.
    const Engine::Handle<Window> shownOne(&b);
    // Runs inside b.SetShown(true): hiding A disables its object, and this call then destroys B at
    // once, before B's own object is made active. The check on the handle makes a later disable
    // harmless.
    a.gameObject().AddComponent<OnDisableCall>().call = [this, shownOne] {
        if (Window* window = shownOne.Get()) engine.runtime().DestroyImmediate(&window->gameObject());
    };
    b.SetShown(true);
    EXPECT_FALSE(shownOne);
    EXPECT_FALSE(a.shown());
    EXPECT_THAT(log, ElementsAre("B+", "A-"));
}

TEST_F(WindowsTest, TheRegistryStretchesItsRectangleOverItsParentWhenAskedTo) {
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill" : "keep");
        GameObject& parent = GameObject::Create("Panel");
        auto& parentRect = parent.UseTransform<Engine::RectTransform>();
        parentRect.SetSizeDelta({400.0f, 300.0f});
        GameObject& object = GameObject::Create("Windows", &parent.transform());
        // The object is inactive while the component is added, so fillParentRect is set before
        // activation runs the creation step that uses it.
        object.SetActive(false);
        auto& rect = object.UseTransform<Engine::RectTransform>();
        rect.SetSizeDelta({10.0f, 10.0f});
        rect.SetAnchoredPosition({5.0f, 5.0f});
        object.AddComponent<Windows>().fillParentRect = fill;
        object.SetActive(true);
        // Both rectangles are measured from a pivot in the middle. Filled, the 400 x 300 parent
        // gives a corner at (-200, -150); kept, the 10 x 10 size gives (-5, -5).
        const Engine::Rect expected =
            fill ? Engine::Rect(-200.0f, -150.0f, 400.0f, 300.0f) : Engine::Rect(-5.0f, -5.0f, 10.0f, 10.0f);
        EXPECT_EQ(rect.rect(), expected);
        // Filling also removes the old offset of (5, 5); otherwise the stretched rectangle would
        // sit beside its parent.
        EXPECT_EQ(rect.anchoredPosition(), fill ? Engine::Vector2::zero : Engine::Vector2(5.0f, 5.0f));
    }
}

TEST(WindowsWithoutRegistry, BulkClosingDoesNothingAndLookupsFailClearly) {
    TestSupport::EngineFixture engine(Options());
    // Made active, so it counts as shown, and neither closing call may change that. This test has
    // no fixture, so the static log stays null.
    auto& lone = GameObject::Create("Lone").AddComponent<PlainWindow>();
    Windows::CloseAll();
    Windows::CloseAllBut(&lone);
    EXPECT_TRUE(lone.shown());
    lone.SetShown(true);   // closeOthers without a registry: nothing else to hide
    // Without a registry input counts as blocked.
    EXPECT_FALSE(Windows::inputNotBlocked());
    EXPECT_THROW(static_cast<void>(Window::Get<PlainWindow>()), HalvernTools::ToolkitError);
    // The error comes out of the call itself, not after the one-second delay.
    EXPECT_THROW(Window::ShowWithDelay<PlainWindow>(1.0f), HalvernTools::ToolkitError);
}

}  // namespace
