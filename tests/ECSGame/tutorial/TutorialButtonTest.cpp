/*
 * Checks a tutorial button's whole press routine, from the highlight to its release.
 * PressingButton makes a highlighter copy and takes a finger marker from the pool; a click or a
 * cancel ends the routine, which then destroys the copy and hands the marker back. The tests keep
 * their own handles to both objects, since the button clears its fields at the end. They also
 * cover a button that moves, a template or marker pool that is absent, and a button destroyed in
 * mid-press.
 */
#include "ECSGame/tutorial/TutorialButton.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/input/TouchesView.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "TutorialTestScene.h"

namespace {

using HalvernTools::TouchView;
using HalvernTools::ECSGame::Tutorial::Highlighter;
using HalvernTools::ECSGame::Tutorial::TutorialButton;
using testing::Contains;
using testing::HasSubstr;

class TutorialButtonTest : public TutorialTests::ButtonSceneTest {
protected:
    // Waits out the press gate, then clicks the button's centre.
    void PressTheButton() {
        engine.StepFrames(3);
        engine.Click(340.0f, 660.0f);
    }

    // Compares by address, so it tells whether this very marker went back to the pool, not whether
    // the pool merely holds some marker.
    [[nodiscard]] bool InPool(const TouchView* marker) const {
        return std::any_of(markers->pool.begin(), markers->pool.end(),
                           [marker](const Engine::Handle<TouchView>& pooled) { return pooled.Get() == marker; });
    }

    static void ExpectVector(Engine::Vector2 actual, Engine::Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }
};

TEST_F(TutorialButtonTest, HighlightsWithATappingFingerAtTheHolesCornerUntilPressed) {
    Engine::Task<void> pressing = button->PressingButton("Tap here");
    // Kept apart from the button's own field: after the press, a null here proves that the copy
    // itself was destroyed, while a null in the field would show no more than a reset.
    const Engine::Handle<Highlighter> copy = button->highlighter;
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_EQ(Highlighter::instance(), copy.Get());
    EXPECT_EQ(copy->transform().parent(), &Engine::GameObject::Find("Tutorial")->transform());
    // The hole: over the button (centre 340, 660 on screen; the overlay's centre is 540, 960), with
    // the margin of 20 x 10 added.
    Engine::RectTransform& hole = *copy->dimMaskRect;
    EXPECT_TRUE(hole.gameObject().activeSelf());
    ExpectVector(hole.anchoredPosition(), {-200.0f, -300.0f});
    // The button is 200 x 100, so 220 x 110 means the margin is added once to each dimension, 10
    // and 5 units on each side.
    ExpectVector(hole.sizeDelta(), {220.0f, 110.0f});
    // The help text: shown, moved to half the overlay's width minus the hole's x, its y kept.
    Engine::Label& help = *copy->helpText;
    EXPECT_TRUE(help.gameObject().activeSelf());
    EXPECT_EQ(help.text, "Tap here");
    // Half of the 1080 wide overlay is 540, and 540 - (-200) = 740; the y of 400 is the one set in
    // the template.
    ExpectVector(Engine::AsRectTransform(&help.transform())->anchoredPosition(), {740.0f, 400.0f});

    const Engine::Handle<TouchView> marker = button->touch;
    ASSERT_NE(marker.Get(), nullptr);
    EXPECT_TRUE(marker->gameObject().activeSelf());
    EXPECT_TRUE(marker->isTapping);
    // The marker's position is read after a frame has run. The corner follows from the hole: 340 +
    // 110 = 450 and 660 - 55 = 605.
    engine.StepFrame();
    // The hole's right-bottom corner (450, 605) shifted by (10, -20); the marker stands there.
    ExpectVector(marker->screenPos(), {460.0f, 585.0f});
    EXPECT_NEAR(marker->transform().position().x, 460.0f, 0.01f);
    EXPECT_NEAR(marker->transform().position().y, 585.0f, 0.01f);

    PressTheButton();
    ASSERT_TRUE(pressing.IsCompletedSuccessfully());
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(button->highlighter.Get(), nullptr);
    EXPECT_EQ(button->touch.Get(), nullptr);
    // Unlike the highlighter copy, the marker outlives the press: it is switched off, stops
    // tapping and is pooled for the next use.
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_FALSE(marker->isTapping);
    EXPECT_TRUE(InPool(marker.Get()));
}

TEST_F(TutorialButtonTest, ADynamicHighlightFollowsTheButtonWithHoleAndFinger) {
    struct Row {
        bool dynamic;
        Engine::Vector2 hole;
        Engine::Vector2 finger;
    };
    // The button moves by (100, 50) during the press. A dynamic highlight moves hole and finger by
    // the same amount, so the finger goes from (460, 585) to (560, 635); a fixed one keeps both
    // where they were.
    const Row rows[] = {{false, {-200.0f, -300.0f}, {460.0f, 585.0f}}, {true, {-100.0f, -250.0f}, {560.0f, 635.0f}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dynamic ? "dynamic" : "fixed");
        Engine::RectTransform& rect = *button->rect();
        // The rows share one scene, so the button goes back to its start before each press;
        // otherwise the second row would begin where the first one left it.
        rect.SetAnchoredPosition({-200.0f, -300.0f});
        button->dynamic = row.dynamic;
        Engine::Task<void> pressing = button->PressingButton("Tap here");
        const Engine::Handle<Highlighter> copy = button->highlighter;
        const Engine::Handle<TouchView> marker = button->touch;
        engine.StepFrame();
        rect.SetAnchoredPosition({-100.0f, -250.0f});
        engine.StepFrames(2);
        ExpectVector(copy->dimMaskRect->anchoredPosition(), row.hole);
        ExpectVector(marker->screenPos(), row.finger);
        // Ends the row's press without a click, and the frame after it lets the routine finish
        // before the next row starts its own.
        Highlighter::Cancel();
        engine.StepFrame();
        ASSERT_TRUE(pressing.IsCompleted());
    }
}

TEST_F(TutorialButtonTest, WithoutATemplateItLogsAndCompletesAtOnce) {
    button->highlighterTemplate = nullptr;
    TestSupport::LogCapture log;
    Engine::Task<void> pressing = button->PressingButton("Tap here");
    EXPECT_TRUE(pressing.IsCompletedSuccessfully());
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("has no highlighter template")));
    EXPECT_EQ(button->touch.Get(), nullptr);
    // The pool starts with one marker, so a size of 1 shows that none was taken for a highlight
    // that could not be made.
    EXPECT_EQ(markers->pool.size(), 1u);
}

TEST_F(TutorialButtonTest, WithoutAMarkerPoolItHighlightsWithoutAFinger) {
    Engine::Runtime::Current().Destroy(&markers->gameObject());
    engine.StepFrame();
    TestSupport::LogCapture log;
    Engine::Task<void> pressing = button->PressingButton("Tap here");
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("no TouchesView")));
    EXPECT_NE(button->highlighter.Get(), nullptr);
    EXPECT_EQ(button->touch.Get(), nullptr);
    PressTheButton();
    EXPECT_TRUE(pressing.IsCompletedSuccessfully());
}

TEST_F(TutorialButtonTest, ADestroyedButtonStillReleasesTheCopyAndTheMarker) {
    Engine::Task<void> pressing = button->PressingButton("Tap here");
    const Engine::Handle<Highlighter> copy = button->highlighter;
    const Engine::Handle<TouchView> marker = button->touch;
    // From here on the button pointer must not be used, which is why the copy and the marker are
    // followed through handles taken earlier.
    Engine::Runtime::Current().Destroy(&button->gameObject());
    engine.StepFrame();
    // Losing the button does not end the press by itself; the cancel below does, and the cleanup
    // must then work without the button.
    EXPECT_FALSE(pressing.IsCompleted());
    Highlighter::Cancel();
    engine.StepFrames(2);
    EXPECT_TRUE(pressing.IsCompletedSuccessfully());
    EXPECT_EQ(copy.Get(), nullptr);
    ASSERT_NE(marker.Get(), nullptr);
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_TRUE(InPool(marker.Get()));
}

}  // namespace
