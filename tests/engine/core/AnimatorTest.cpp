/*
 * Drives an Animator with a two-state controller and reads back the current state, its normalised
 * time and its parameters. Time moves either through the engine's frames or by calling Update
 * directly. Play only records a request, which the next Update applies, so tests call Update(0) to
 * see the new state without advancing time.
 */
#include "engine/core/Animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Engine::Animator;
using Engine::RuntimeAnimatorController;
using TestSupport::EngineFixture;

// Shared setup for the Animator tests. Members are built in declaration order, so the engine
// exists before the constructor body creates the object. The controller is owned here and handed
// over as a raw pointer; the animator pointer owns nothing.
struct AnimatorScene {
    EngineFixture engine;
    std::unique_ptr<RuntimeAnimatorController> controller = std::make_unique<RuntimeAnimatorController>();
    Animator* animator = nullptr;

    AnimatorScene() {
        // Added first and never played explicitly, Idle is the state the tests expect at the
        // start.
        controller->AddStateWithClip("Idle", 2.0f, true);
        controller->AddStateWithClip("Jump", 0.5f);
        animator = &Engine::GameObject::Create("Hero").AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
    }
};

TEST(Animator, StartsInTheDefaultStateAndCountsPassesInNormalisedTime) {
    AnimatorScene scene;
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    scene.engine.StepFrame(0.5f);
    EXPECT_FLOAT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    scene.engine.StepFrames(4, 1.0f);
    // 4.5 s in a 2 s clip is 2.25: the whole part counts finished passes and is not wrapped away.
    EXPECT_FLOAT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f);
}

TEST(Animator, PlayTakesEffectAtTheNextUpdateAndUpdateByZeroAppliesItAtOnce) {
    AnimatorScene scene;
    // The last argument is normalised time, so 0.5 means 0.25 s into the 0.5 s clip.
    scene.animator->Play("Jump", 0, 0.5f);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    scene.animator->Update(0.0f);
    const auto info = scene.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Jump");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
}

TEST(Animator, PlayWithoutATimeKeepsARunningStateAndRestartsAnother) {
    AnimatorScene scene;
    scene.animator->Update(1.0f);
    // Idle is already halfway, 1 s of 2 s; a restart would bring it back to 0.
    scene.animator->Play("Idle");
    scene.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    scene.animator->Play("Jump");
    scene.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST(Animator, UnknownStateOrLayerIsLoggedAndChangesNothing) {
    AnimatorScene scene;
    TestSupport::LogCapture log;
    scene.animator->Play("Fly", 0, 0.0f);
    scene.animator->Play("Jump", 3, 0.0f);
    // Applies any pending request, so a refused Play that was still recorded would show up here.
    scene.animator->Update(0.0f);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(1).name, "") << "only layer 0 exists";
}

TEST(RuntimeAnimatorController, ClipsAreListedInOrderAndAStateMustUseItsOwnClip) {
    RuntimeAnimatorController controller;
    RuntimeAnimatorController other;
    controller.AddClip("A", 1.0f);
    // This also creates a clip named after the state, which is why B is listed after A.
    controller.AddStateWithClip("B", 2.0f);
    const auto clips = controller.animationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "A");
    EXPECT_EQ(clips[1]->name(), "B");
    Engine::AnimationClip& foreign = other.AddClip("C", 1.0f);
    EXPECT_THROW(controller.AddState("C", foreign), Engine::EngineError);
}

TEST(Animator, KeepsTheParametersTheGameSets) {
    AnimatorScene scene;
    Animator& animator = *scene.animator;
    EXPECT_EQ(animator.GetFloat("Value"), 0.0f);
    animator.SetFloat("Value", 0.3f);
    // Exact comparison is fine, as the value is stored and returned without arithmetic.
    EXPECT_EQ(animator.GetFloat("Value"), 0.3f);
    EXPECT_FALSE(animator.IsTriggerSet("Dance"));
    animator.SetTrigger("Dance");
    // Setting a trigger that is already set still raises its count; ResetTrigger clears the flag
    // but leaves the count alone.
    animator.SetTrigger("Dance");
    EXPECT_TRUE(animator.IsTriggerSet("Dance"));
    EXPECT_EQ(animator.TriggerCount("Dance"), 2);
    animator.ResetTrigger("Dance");
    EXPECT_FALSE(animator.IsTriggerSet("Dance"));
    EXPECT_EQ(animator.TriggerCount("Dance"), 2);
    EXPECT_EQ(animator.TriggerCount("Dig"), 0);
    // Parameters move no state in this stand-in.
    scene.engine.StepFrame(0.1f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
}

}  // namespace
