#include "ECSGame/tutorial/Highlighter.h"

#include <gtest/gtest.h>

#include "../FrameworkTestTypes.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using HalvernTools::ECSGame::Tutorial::Highlighter;
using HalvernTools::ECSGame::Tutorial::TutorialButton;

class HighlighterTest : public testing::Test {
protected:
    HighlighterTest() : engine(Options()) {
        Engine::GameObject& overlay = Engine::GameObject::Create("Overlay");
        overlay.UseTransform<Engine::RectTransform>();
        Engine::GameObject& maskObject = Engine::GameObject::Create("Mask");
        mask = &maskObject.UseTransform<Engine::RectTransform>();
        mask->SetParent(&overlay.transform());
        Engine::GameObject& highlighterObject = Engine::GameObject::Create("Highlighter");
        highlighterObject.SetActive(false);
        highlighter = &highlighterObject.AddComponent<Highlighter>();
        highlighter->dimMaskRect = mask;
        highlighterObject.SetActive(true);
        Engine::GameObject& buttonObject = Engine::GameObject::Create("Button");
        buttonObject.UseTransform<Engine::RectTransform>();
        button = &buttonObject.AddComponent<TutorialButton>();
    }

    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) { FrameworkTest::RegisterFrameworkTestTypes(registry); };
        return options;
    }

    TestSupport::EngineFixture engine;
    Engine::RectTransform* mask = nullptr;
    Highlighter* highlighter = nullptr;
    TutorialButton* button = nullptr;
};

TEST_F(HighlighterTest, CancelEndsTheHighlightAndClearsMaskAndCallback) {
    Engine::StartDetached(highlighter->PressingButton(*button, "Press", false, Highlighter::Side::bottom));
    EXPECT_TRUE(mask->gameObject().activeSelf());
    EXPECT_TRUE(Highlighter::shown());
    EXPECT_TRUE(static_cast<bool>(button->onPressed));
    Highlighter::Cancel();
    engine.StepFrames(2);
    EXPECT_FALSE(mask->gameObject().activeSelf());
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
    EXPECT_EQ(highlighter->button.Get(), nullptr);
}

TEST_F(HighlighterTest, PressCompletesTheHighlight) {
    Engine::StartDetached(highlighter->PressingButton(*button, "Press", false, Highlighter::Side::bottom));
    button->onPressed();
    engine.StepFrames(2);
    EXPECT_FALSE(mask->gameObject().activeSelf());
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
}

TEST_F(HighlighterTest, DestroyedMidWaitLeavesNothingPointingIntoIt) {
    Engine::StartDetached(highlighter->PressingButton(*button, "Press", false, Highlighter::Side::bottom));
    Engine::Runtime::Current().Destroy(&highlighter->gameObject());
    engine.StepFrames(3);
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
    EXPECT_EQ(Highlighter::instance(), nullptr);
}

}  // namespace
