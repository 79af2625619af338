/*
 * Checks that a tutorial press can be asked for through a reference that stands for a button.
 * Pressing through the reference highlights the button it points to, and a click on the
 * reference's own area completes the press. The second test uses references that lead to no
 * button, through a null target, a self-reference or a ring of two, and expects the call to
 * complete at once with no highlight shown.
 */
#include "ECSGame/tutorial/TutorialButtonReference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "TutorialTestScene.h"

namespace {

using HalvernTools::ECSGame::Tutorial::Highlighter;
using HalvernTools::ECSGame::Tutorial::TutorialButtonReference;
using testing::HasSubstr;

using TutorialButtonReferenceTest = TutorialTests::ButtonSceneTest;

TEST_F(TutorialButtonReferenceTest, HighlightsTheButtonAndAClickOnTheReferencePressesIt) {
    Engine::Task<void> pressing = reference->PressingButton("Tap here");
    EXPECT_NE(button->highlighter.Get(), nullptr);
    EXPECT_TRUE(Highlighter::shown());
    // The highlight does not accept a press at once, so a few frames must pass before the click.
    engine.StepFrames(3);
    engine.Click(740.0f, 1260.0f);   // the reference's centre, not the button's
    EXPECT_TRUE(pressing.IsCompletedSuccessfully());
    EXPECT_FALSE(Highlighter::shown());
}

TEST_F(TutorialButtonReferenceTest, WithoutAUsableTargetNothingHappensAndItIsLoggedOnce) {
    struct Row {
        const char* name;
        const char* logged;
        void (*arrange)(TutorialButtonReference& first, TutorialButtonReference& second);
    };
    const Row rows[] = {
        {"no target", "has no tutorialButton",
         [](TutorialButtonReference& first, TutorialButtonReference&) { first.tutorialButton = nullptr; }},
        {"itself", "refers back to itself",
         [](TutorialButtonReference& first, TutorialButtonReference&) { first.tutorialButton = &first; }},
        {"two references in a ring", "refers back to itself",
         [](TutorialButtonReference& first, TutorialButtonReference& second) {
             first.tutorialButton = &second;
             second.tutorialButton = &first;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TutorialButtonReference& first = Engine::GameObject::Create("First").AddComponent<TutorialButtonReference>();
        TutorialButtonReference& second = Engine::GameObject::Create("Second").AddComponent<TutorialButtonReference>();
        row.arrange(first, second);
        TestSupport::LogCapture log;
        Engine::PointerEventData click;
        // Each pass asks for a press and then clicks, so a row makes four calls on the same
        // reference, yet a single error is expected from all of them.
        for (int call = 0; call < 2; ++call) {
            Engine::Task<void> pressing = first.PressingButton("Tap here");
            EXPECT_TRUE(pressing.IsCompletedSuccessfully());
            first.OnPointerClick(click);
        }
        EXPECT_FALSE(Highlighter::shown());
        // An assertion rather than an expectation, because the next line reads the first error and
        // needs the list not to be empty.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr(row.logged));
    }
}

}  // namespace
