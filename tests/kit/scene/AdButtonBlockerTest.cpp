/*
 * Checks a component that keeps an ad button usable only while a rewarded ad is available and the
 * game has loaded. When either is missing, the canvas group stops being interactable and the "not
 * available" hint is shown. The tests set the answers and targets, step the engine and read the
 * state of the group and the hint.
 */
#include "kit/scene/AdButtonBlocker.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;

// Overrides the two questions the guard asks with plain fields. Both start as true, so a test
// changes only the answer it wants to be false.
class ScriptedBlocker final : public HcUtils::AdButtonBlocker {
public:
    [[nodiscard]] bool RewardedAvailable() const override { return rewarded; }
    [[nodiscard]] bool GameLoaded() const override { return loaded; }
    bool rewarded = true;
    bool loaded = true;
};

class AdButtonBlockerTest : public KitSceneTests::KitSceneTest {};

// Faults caught: the flags inverted, the guard acting before the game has loaded, the kit's own
// guard not leaving the button usable.
TEST_F(AdButtonBlockerTest, TheButtonIsUsableExactlyWhileARewardedAdIsAvailable) {
    struct Case {
        const char* name;
        bool kitGuard;
        bool rewarded;
        bool loaded;
        bool interactable;
        bool notAvailableShown;
    };
    // Every row starts from the opposite state of an available ad: not interactable, hint shown.
    const Case cases[] = {{"the kit's guard", true, true, true, true, false},
                          {"ad available", false, true, true, true, false},
                          {"no ad", false, false, true, false, true},
                          {"not loaded yet", false, true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& button = GameObject::Create("Button");
        Engine::CanvasGroup& group = button.AddComponent<Engine::CanvasGroup>();
        group.SetInteractable(false);
        GameObject& hint = GameObject::Create("Not available", &button.transform());
        HcUtils::AdButtonBlocker* blocker = nullptr;
        // This row keeps the kit's own answers; its rewarded and loaded values are not used.
        if (c.kitGuard) {
            blocker = &button.AddComponent<HcUtils::AdButtonBlocker>();
        } else {
            auto& scripted = button.AddComponent<ScriptedBlocker>();
            scripted.rewarded = c.rewarded;
            scripted.loaded = c.loaded;
            blocker = &scripted;
        }
        blocker->canvasGroup = &group;
        blocker->notAvailableParent = &hint;
        // A single frame must bring both targets from the opposite state to the expected one. For
        // "not loaded yet", the available ad is outweighed by loaded being false, so the button
        // stays locked.
        engine.StepFrame();
        EXPECT_EQ(group.interactable(), c.interactable);
        EXPECT_EQ(hint.activeSelf(), c.notAvailableShown);
    }
}

// Fault caught: a guard without its canvas group or hint failing every frame.
TEST_F(AdButtonBlockerTest, ItsTargetsAreOptional) {
    TestSupport::LogCapture log;
    GameObject& button = GameObject::Create("Button");
    auto& blocker = button.AddComponent<ScriptedBlocker>();
    blocker.rewarded = false;
    GameObject& hint = GameObject::Create("Not available");
    // Starting hidden, the hint can only become active through the guard, which shows that the
    // missing canvas group does not stop it.
    hint.SetActive(false);
    blocker.notAvailableParent = &hint;
    engine.StepFrame();
    EXPECT_TRUE(hint.activeSelf());
    blocker.notAvailableParent = nullptr;
    // Now neither target is set; two frames would show an error that repeats.
    engine.StepFrames(2);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
