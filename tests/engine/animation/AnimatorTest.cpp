#include "engine/animation/Animator.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Engine::Animator;
using Engine::RuntimeAnimatorController;
using TestSupport::EngineFixture;

struct AnimatorScene {
    EngineFixture engine;
    std::unique_ptr<RuntimeAnimatorController> controller = std::make_unique<RuntimeAnimatorController>();
    Animator* animator = nullptr;

    AnimatorScene() {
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
    EXPECT_FLOAT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f);
}

TEST(Animator, PlayTakesEffectAtTheNextUpdateAndUpdateByZeroAppliesItAtOnce) {
    AnimatorScene scene;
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
    scene.animator->Update(0.0f);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(1).name, "") << "only layer 0 exists";
}

TEST(RuntimeAnimatorController, ClipsAreListedInOrderAndAStateMustUseItsOwnClip) {
    RuntimeAnimatorController controller;
    RuntimeAnimatorController other;
    controller.AddClip("A", 1.0f);
    controller.AddStateWithClip("B", 2.0f);
    const auto listed = controller.animationClips();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->name(), "A");
    EXPECT_EQ(listed[1]->name(), "B");
    Engine::AnimationClip& foreign = other.AddClip("C", 1.0f);
    EXPECT_THROW(controller.AddState("C", foreign), Engine::EngineError);
}

TEST(Animator, KeepsTheParametersTheGameSets) {
    AnimatorScene scene;
    Animator& animator = *scene.animator;
    EXPECT_EQ(animator.GetFloat("Value"), 0.0f);
    animator.SetFloat("Value", 0.3f);
    EXPECT_EQ(animator.GetFloat("Value"), 0.3f);
    EXPECT_FALSE(animator.IsTriggerSet("Dance"));
    animator.SetTrigger("Dance");
    animator.SetTrigger("Dance");
    EXPECT_TRUE(animator.IsTriggerSet("Dance"));
    EXPECT_EQ(animator.TriggerCount("Dance"), 2);
    animator.ResetTrigger("Dance");
    EXPECT_FALSE(animator.IsTriggerSet("Dance"));
    EXPECT_EQ(animator.TriggerCount("Dance"), 2);
    EXPECT_EQ(animator.TriggerCount("Dig"), 0);
    // Without a transition that tests them, parameters move no state.
    scene.engine.StepFrame(0.1f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
}

// A figure with one arm whose shoulder the clips turn (Rest still, Swing forth and back once a
// second, paced by "Pace") and whose height Wave raises once, and the transitions between them:
// "Go" from anywhere into Swing at once, "Stop" from anywhere into Rest blended over half a
// second, Rest into Wave while "Busy", Wave back to Rest at its end, Swing into Wave above a pace
// of 3.
constexpr const char* figureController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Stop", "type": "Trigger"},
                 {"name": "Busy", "type": "Bool"}, {"name": "Pace", "type": "Float"}],
  "clips": [
    {"name": "Rest", "length": 1, "loop": true, "curves": [
      {"path": "Body/Arm", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]}]},
    {"name": "Swing", "length": 1, "loop": true, "curves": [
      {"path": "Body/Arm", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "Wave", "length": 0.5, "curves": [
      {"path": "Body/Arm", "property": "localPosition", "keys": [[0, 0, 1, 0], [0.5, 0, 2, 0]]}]}],
  "states": [{"name": "Rest", "clip": "Rest"}, {"name": "Swing", "clip": "Swing", "speedParameter": "Pace"},
             {"name": "Wave", "clip": "Wave"}],
  "transitions": [
    {"to": "Swing", "conditions": [{"parameter": "Go"}]},
    {"to": "Rest", "conditions": [{"parameter": "Stop"}], "duration": 0.5},
    {"from": "Rest", "to": "Wave", "conditions": [{"parameter": "Busy", "equals": true}]},
    {"from": "Wave", "to": "Rest", "exitTime": 1},
    {"from": "Swing", "to": "Wave", "conditions": [{"parameter": "Pace", "greater": 3}]}]})";

struct Figure {
    EngineFixture engine;
    Engine::AnimatorControllerRead read = Engine::AnimatorControllerReader::Read(figureController, "figure");
    Engine::GameObject& root = Engine::GameObject::Create("Figure");
    Engine::GameObject& body = Engine::GameObject::Create("Body", &root.transform());
    Engine::GameObject& arm = Engine::GameObject::Create("Arm", &body.transform());
    Animator& animator = root.AddComponent<Animator>();

    Figure() {
        arm.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        animator.SetRuntimeAnimatorController(read.controller.get());
    }
    // The shoulder's turn about x in degrees, -180 to 180.
    [[nodiscard]] float ArmAngle() const {
        const float x = arm.transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

// A change the game makes before an update of that many seconds, and the changes the tables share.
using Change = std::function<void(Animator&)>;
struct Step {
    Change change;
    float seconds;
};
const Change none = [](Animator&) {};
const Change go = [](Animator& a) {
    a.SetFloat("Pace", 1.0f);
    a.SetTrigger("Go");
};

// Makes each change and the update after it.
void PlaySteps(Figure& figure, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        step.change(figure.animator);
        figure.animator.Update(step.seconds);
    }
}

// Each row changes parameters between updates of the given seconds, then reads the state and the
// arm's pose. Faults caught: a trigger that is not consumed (the state restarts every update), a
// condition on the wrong parameter kind, exit times ignored, a speed parameter not applied or
// applied backwards, a blend that jumps or never ends, a rest pose that is not restored.
TEST(Animator, ParametersChooseTheStateAndItsClipPosesTheChildren) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* state;
        float angle;    // the shoulder's turn
        float height;   // the arm's local height
    };
    const Case cases[] = {
        {"the default state holds the rest pose", {{none, 0.3f}}, "Rest", 0.0f, 1.0f},
        {"a trigger enters its state, whose clip starts from its first key", {{go, 0.3f}}, "Swing", 0.0f, 1.0f},
        {"the clip plays on: halfway up the swing", {{go, 0.0f}, {none, 0.25f}}, "Swing", 20.0f, 1.0f},
        {"the consumed trigger does not restart the state",
         {{go, 0.0f}, {none, 0.25f}, {none, 0.25f}},
         "Swing",
         40.0f,
         1.0f},
        {"the speed parameter paces the clip",
         {{go, 0.0f}, {[](Animator& a) { a.SetFloat("Pace", 0.5f); }, 0.5f}},
         "Swing",
         20.0f,
         1.0f},
        {"a negative pace plays the loop backwards",
         {{go, 0.0f}, {[](Animator& a) { a.SetFloat("Pace", -1.0f); }, 0.25f}},
         "Swing",
         20.0f,
         1.0f},
        {"a trigger into the playing state restarts it", {{go, 0.0f}, {none, 0.25f}, {go, 0.0f}}, "Swing", 0.0f, 1.0f},
        {"a float condition", {{go, 0.0f}, {[](Animator& a) { a.SetFloat("Pace", 4.0f); }, 0.0f}}, "Wave", 0.0f, 1.0f},
        {"a bool condition, and the rest pose of what the new clip leaves alone",
         {{go, 0.0f},
          {none, 0.5f},
          {[](Animator& a) { a.SetTrigger("Stop"); }, 0.0f},
          {none, 0.5f},
          {[](Animator& a) { a.SetBool("Busy", true); }, 0.0f},
          {none, 0.25f}},
         "Wave",
         0.0f,
         1.5f},
        {"an exit time waits for the end of the clip",
         {{[](Animator& a) { a.SetBool("Busy", true); }, 0.0f}, {[](Animator& a) { a.SetBool("Busy", false); }, 0.45f}},
         "Wave",
         0.0f,
         2.0f - 0.028f},
        {"and then leaves it, back to the rest height",
         {{[](Animator& a) { a.SetBool("Busy", true); }, 0.0f}, {[](Animator& a) { a.SetBool("Busy", false); }, 0.5f}},
         "Rest",
         0.0f,
         1.0f},
        {"a blend starts from the pose shown and ends after its duration",
         {{go, 0.0f}, {none, 0.5f}, {[](Animator& a) { a.SetTrigger("Stop"); }, 0.0f}, {none, 0.25f}},
         "Rest",
         20.0f,
         1.0f},
        {"the blend is done",
         {{go, 0.0f}, {none, 0.5f}, {[](Animator& a) { a.SetTrigger("Stop"); }, 0.0f}, {none, 0.5f}},
         "Rest",
         0.0f,
         1.0f},
        {"a bool that nothing tests from here waits",
         {{go, 0.0f}, {[](Animator& a) { a.SetBool("Busy", true); }, 0.25f}},
         "Swing",
         20.0f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure;
        ASSERT_NE(figure.read.controller, nullptr) << figure.read.error;
        PlaySteps(figure, c.steps);
        EXPECT_EQ(figure.animator.GetCurrentAnimatorStateInfo(0).name, c.state);
        EXPECT_NEAR(figure.ArmAngle(), c.angle, 0.05f);
        EXPECT_NEAR(figure.arm.transform().localPosition().y, c.height, 0.01f);
    }
}

// Each row plays a state at a time or lets a transition's blend begin, then reads what the update
// shows. Faults caught: a played state whose transition is taken before it is posed (the pose of
// the update before shows, and the state named is already the next one), and a blend that starts
// from the pose of the update before rather than from the one its own update shows.
TEST(Animator, APlayedStateShowsAtOnceAndABlendStartsFromThePoseOfItsUpdate) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* state;
        float normalizedTime;
        float angle;
        float height;
    };
    const Change stop = [](Animator& a) { a.SetTrigger("Stop"); };
    const Case cases[] = {
        {"played at the end of its pass, the wave shows its top",
         {{[](Animator& a) { a.Play("Wave", 0, 1.0f); }, 0.0f}},
         "Wave",
         1.0f,
         0.0f,
         2.0f},
        {"played past its end, it holds its top",
         {{[](Animator& a) { a.Play("Wave", 0, 1.5f); }, 0.0f}},
         "Wave",
         1.5f,
         0.0f,
         2.0f},
        {"played halfway", {{[](Animator& a) { a.Play("Wave", 0, 0.5f); }, 0.0f}}, "Wave", 0.5f, 0.0f, 1.5f},
        {"the next update leaves it by its exit time",
         {{[](Animator& a) { a.Play("Wave", 0, 1.0f); }, 0.0f}, {none, 1.0f / 60.0f}},
         "Rest",
         0.0f,
         0.0f,
         1.0f},
        {"a swing played at a quarter",
         {{go, 0.0f}, {[](Animator& a) { a.Play("Swing", 0, 0.25f); }, 0.0f}},
         "Swing",
         0.25f,
         20.0f,
         1.0f},
        {"a blend starts from the swing at its update's time",
         {{go, 0.0f}, {none, 0.25f}, {stop, 0.25f}},
         "Rest",
         0.0f,
         40.0f,
         1.0f},
        {"and moves towards the rest pose from there",
         {{go, 0.0f}, {none, 0.25f}, {stop, 0.25f}, {none, 0.25f}},
         "Rest",
         0.25f,
         20.0f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure;
        ASSERT_NE(figure.read.controller, nullptr) << figure.read.error;
        PlaySteps(figure, c.steps);
        const Engine::AnimatorStateInfo info = figure.animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.name, c.state);
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-5f);
        EXPECT_NEAR(figure.ArmAngle(), c.angle, 0.05f);
        EXPECT_NEAR(figure.arm.transform().localPosition().y, c.height, 0.01f);
    }
}

// Frames of 1/fps seconds, as floats, play a state of the given clip length whose exit time leads
// to another: the frame that brings the played time to the exit time takes it, not the one after,
// and a first pass played through reads 1 ("finished") in that frame. Fault caught: normalised
// time summed in float steps, which stands a hair below the mark after exactly enough frames.
TEST(Animator, NFramesOfDtMeetAnExitTimeOfNTimesDtInFrameN) {
    struct Case {
        float length;
        int fps;
        float exitTime;
        bool loop;
    };
    const Case cases[] = {
        {1.0f, 60, 1.0f, false},  {1.0f, 60, 1.0f, true},  {2.0f, 60, 1.0f, false},  {2.4f, 60, 1.0f, false},
        {2.4f, 60, 1.0f, true},   {1.0f, 30, 1.0f, false}, {1.0f, 50, 1.0f, false},  {0.4f, 60, 1.0f, true},
        {1.0f, 120, 1.0f, false}, {3.0f, 60, 1.0f, true},  {2.4f, 144, 1.0f, false}, {1.0f, 60, 0.5f, false},
        {2.4f, 30, 0.75f, false}, {0.6f, 60, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at " << c.fps << " fps, exit time " << c.exitTime
                                        << (c.loop ? ", looping" : ""));
        EngineFixture engine;
        RuntimeAnimatorController controller;
        controller.AddStateWithClip("Play", c.length, c.loop);
        controller.AddStateWithClip("After", 1.0f);
        Engine::AnimatorTransition leave;
        leave.from = 0;
        leave.to = 1;
        leave.hasExitTime = true;
        leave.exitTime = c.exitTime;
        controller.AddTransition(leave);
        Animator& animator = Engine::GameObject::Create("Figure").AddComponent<Animator>();
        animator.SetRuntimeAnimatorController(&controller);

        const float dt = 1.0f / static_cast<float>(c.fps);
        const int frames = static_cast<int>(std::lround(static_cast<double>(c.length) * c.fps * c.exitTime));
        for (int i = 1; i < frames; ++i) animator.Update(dt);
        const Engine::AnimatorStateInfo before = animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(before.name, "Play") << "left a frame early";
        EXPECT_LT(before.normalizedTime, c.exitTime);
        animator.Update(dt);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "After") << "the exit time was met late";

        // The same frames on a state that nothing leaves: its time reads the whole passes played.
        if (c.exitTime < 1.0f) continue;
        Animator& staying = Engine::GameObject::Create("Staying").AddComponent<Animator>();
        RuntimeAnimatorController alone;
        alone.AddStateWithClip("Play", c.length, c.loop);
        staying.SetRuntimeAnimatorController(&alone);
        for (int i = 0; i < frames; ++i) staying.Update(dt);
        EXPECT_GE(staying.GetCurrentAnimatorStateInfo(0).normalizedTime, c.exitTime);
    }
}

// Parameters are set by name, so a misspelt one would steer nothing without a word. Each row sets
// a name the controller does not declare as that kind, twice and on two animators of the one
// controller: one warning names the parameter and the controller, and the value is still kept.
// The controller's own parameters set as declared warn nothing.
TEST(Animator, WarnsOnceForEachParameterItsControllerDoesNotDeclare) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* parameter;
        std::function<bool(const Animator&)> kept;
    };
    const Case cases[] = {
        {"a float", [](Animator& a) { a.SetFloat("Pase", 2.0f); }, "Pase",
         [](const Animator& a) { return a.GetFloat("Pase") == 2.0f; }},
        {"a bool", [](Animator& a) { a.SetBool("Bussy", true); }, "Bussy",
         [](const Animator& a) { return a.GetBool("Bussy"); }},
        {"a trigger", [](Animator& a) { a.SetTrigger("Og"); }, "Og",
         [](const Animator& a) { return a.IsTriggerSet("Og"); }},
        {"a trigger reset", [](Animator& a) { a.ResetTrigger("Sotp"); }, "Sotp",
         [](const Animator& a) { return !a.IsTriggerSet("Sotp"); }},
        {"a float set as a bool", [](Animator& a) { a.SetBool("Pace", true); }, "Pace",
         [](const Animator& a) { return a.GetBool("Pace"); }},
        {"a trigger set as a float", [](Animator& a) { a.SetFloat("Go", 1.0f); }, "Go",
         [](const Animator& a) { return a.GetFloat("Go") == 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure figure;
        ASSERT_NE(figure.read.controller, nullptr) << figure.read.error;
        figure.read.controller->SetName("FigureAnimator");
        Animator& second = Engine::GameObject::Create("Second").AddComponent<Animator>();
        second.SetRuntimeAnimatorController(figure.read.controller.get());
        TestSupport::LogCapture log;
        c.set(figure.animator);
        c.set(figure.animator);
        c.set(second);
        figure.animator.Update(0.1f);
        const std::vector<std::string> warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find(std::string("'") + c.parameter + "'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("'FigureAnimator'"), std::string::npos) << warnings[0];
        EXPECT_TRUE(c.kept(figure.animator));
        EXPECT_EQ(figure.animator.GetCurrentAnimatorStateInfo(0).name, "Rest");
    }

    Figure figure;
    TestSupport::LogCapture log;
    figure.animator.SetFloat("Pace", 1.0f);
    figure.animator.SetBool("Busy", false);
    figure.animator.SetTrigger("Go");
    figure.animator.ResetTrigger("Stop");
    figure.animator.Update(0.1f);
    EXPECT_TRUE(log.Warnings().empty()) << testing::PrintToString(log.Warnings());
}

// Names set before the animator has a controller are checked when it gets one; without a
// controller nothing can be told and nothing is said.
TEST(Animator, ParametersSetBeforeTheControllerAreCheckedWhenItComes) {
    EngineFixture engine;
    Engine::AnimatorControllerRead read = Engine::AnimatorControllerReader::Read(figureController, "figure");
    ASSERT_NE(read.controller, nullptr) << read.error;
    read.controller->SetName("FigureAnimator");
    Animator& animator = Engine::GameObject::Create("Figure").AddComponent<Animator>();
    TestSupport::LogCapture log;
    animator.SetFloat("Pace", 1.0f);
    animator.SetTrigger("Jump");
    EXPECT_TRUE(log.Warnings().empty());
    animator.SetRuntimeAnimatorController(read.controller.get());
    const std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("'Jump'"), std::string::npos) << warnings[0];
}

// A pot whose lid rests at x = -5 (and whose flower at x = 3), and the states that pose them:
// Closed leaves both alone, Open puts the lid at 100 and blends into it over a second when "Open"
// is set. Closed's clip names a stem that the pot lacks.
constexpr const char* potController = R"({
  "parameters": [{"name": "Open", "type": "Trigger"}],
  "clips": [
    {"name": "Closed", "length": 1, "curves": [
      {"path": "Stem", "property": "localScale", "keys": [[0, 1, 1, 1]]}]},
    {"name": "Open", "length": 1, "curves": [
      {"path": "Lid", "property": "localPosition", "keys": [[0, 100, 0, 0]]}]}],
  "states": [{"name": "Closed", "clip": "Closed"}, {"name": "Open", "clip": "Open"}],
  "transitions": [{"to": "Open", "conditions": [{"parameter": "Open"}], "duration": 1}]})";

struct Pot {
    EngineFixture engine;
    Engine::AnimatorControllerRead read = Engine::AnimatorControllerReader::Read(potController, "pot");
    Engine::GameObject& root = Engine::GameObject::Create("Pot");
    Engine::GameObject& lid = Engine::GameObject::Create("Lid", &root.transform());
    Engine::GameObject& flower = Engine::GameObject::Create("Flower", &root.transform());
    Animator& animator = root.AddComponent<Animator>();

    Pot() {
        lid.transform().SetLocalPosition({-5.0f, 0.0f, 0.0f});
        flower.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
        animator.SetRuntimeAnimatorController(read.controller.get());
    }
    [[nodiscard]] float LidX() const { return lid.transform().localPosition().x; }
};

// A blend of a second from the lid at -5 into 100 begins; each row then runs one odd update,
// one update of 0.25 s and seven more: the odd one counts as no time (or, at a negative speed,
// as time all the same), so the blend stands where the row says and then ends at 100. Faults
// caught: a NaN step or speed that turns the blend's elapsed time into NaN and the pose into NaN
// until the next transition, an infinite one that ends the blend at once, and a negative speed
// that runs the blend's time backwards so that it never ends.
TEST(Animator, AnOddStepOrSpeedNeverLeavesABlendUnfinished) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float step;    // of the odd update
        float speed;   // of the odd update and, for a negative one, of every update after it
        float lidAfterOne;
    };
    const Case cases[] = {
        {"a NaN step", nan, 1.0f, -5.0f + 105.0f * 0.25f},
        {"an infinite step", infinity, 1.0f, -5.0f + 105.0f * 0.25f},
        {"a NaN speed", 0.25f, nan, -5.0f + 105.0f * 0.25f},
        {"an infinite speed", 0.25f, infinity, -5.0f + 105.0f * 0.25f},
        {"a negative speed", 0.25f, -1.0f, -5.0f + 105.0f * 0.5f},
        {"a negative step", -0.25f, 1.0f, -5.0f + 105.0f * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pot pot;
        ASSERT_NE(pot.read.controller, nullptr) << pot.read.error;
        pot.animator.SetTrigger("Open");
        pot.animator.Update(0.25f);
        ASSERT_EQ(pot.animator.GetCurrentAnimatorStateInfo(0).name, "Open");
        ASSERT_FLOAT_EQ(pot.LidX(), -5.0f);
        pot.animator.speed = c.speed;
        pot.animator.Update(c.step);
        if (!(c.speed < 0.0f)) pot.animator.speed = 1.0f;
        pot.animator.Update(0.25f);
        EXPECT_NEAR(pot.LidX(), c.lidAfterOne, 1e-3f);
        for (int i = 0; i < 7; ++i) pot.animator.Update(0.25f);
        EXPECT_FLOAT_EQ(pot.LidX(), 100.0f);
        EXPECT_EQ(pot.animator.GetCurrentAnimatorStateInfo(0).name, "Open");
    }
}

// The rest pose is read when the controller first plays: a state added to it later, with curves
// for parts already animated or for new ones, leaves it as it was. Each row plays Open (the lid at
// 100), adds a state, then plays Closed, which has no curve for the lid: the lid rests at -5
// again. A new part's rest is its value when its first curve came. Faults caught: a bind for the
// added state that takes the pose on screen as the rest pose, and that warns again of the missing
// stem.
TEST(Animator, AStateAddedLaterKeepsTheRestPoseOfTheFirstPlay) {
    struct Case {
        const char* name;
        std::vector<Engine::AnimationCurve> curves;   // of the added state's clip
        float flowerAfter;
    };
    const Case cases[] = {
        {"a state without curves", {}, 3.0f},
        {"a state that moves the lid",
         {{"Lid", Engine::AnimatedProperty::LocalPosition, {{0.0f, {7.0f, 0.0f, 0.0f}}}}},
         3.0f},
        {"a state that moves the flower",
         {{"Flower", Engine::AnimatedProperty::LocalPosition, {{0.0f, {9.0f, 0.0f, 0.0f}}}}},
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        Pot pot;
        ASSERT_NE(pot.read.controller, nullptr) << pot.read.error;
        pot.animator.Play("Open", 0, 0.0f);
        pot.animator.Update(0.0f);
        ASSERT_FLOAT_EQ(pot.LidX(), 100.0f);
        Engine::AnimationClip& added = pot.read.controller->AddStateWithClip("Added", 1.0f);
        added.curves = c.curves;
        pot.animator.Play("Closed", 0, 0.0f);
        pot.animator.Update(0.0f);
        EXPECT_FLOAT_EQ(pot.LidX(), -5.0f);
        EXPECT_FLOAT_EQ(pot.flower.transform().localPosition().x, c.flowerAfter);
        pot.animator.Play("Added", 0, 0.0f);
        pot.animator.Update(0.0f);
        pot.animator.Play("Closed", 0, 0.0f);
        pot.animator.Update(0.0f);
        EXPECT_FLOAT_EQ(pot.LidX(), -5.0f);
        EXPECT_FLOAT_EQ(pot.flower.transform().localPosition().x, c.flowerAfter);
        EXPECT_EQ(log.Warnings().size(), 1u) << testing::PrintToString(log.Warnings());
    }
}

// A controller that puts the pot's lid at 50 and nothing else.
constexpr const char* raiseController = R"({
  "clips": [{"name": "Up", "length": 1, "curves": [
    {"path": "Lid", "property": "localPosition", "keys": [[0, 50, 0, 0]]}]}],
  "states": [{"name": "Up", "clip": "Up"}]})";

// The pot plays Open (the lid at 100); then its controller is entered again, one way or another,
// and its default state Closed, which leaves the lid alone, shows: the lid is back at its rest of
// -5, the one read when the animator first played, however often a controller is entered since.
// Faults caught: entering a controller again read the rest pose anew from the pose on screen, so
// that the lid stayed frozen at 100 (or at 50, where another controller had put it), and warned
// again of the missing stem.
TEST(Animator, TheRestPoseIsTheOneOfTheFirstPlayHoweverOftenAControllerIsEntered) {
    struct Case {
        const char* name;
        std::function<void(Animator&, RuntimeAnimatorController& own, RuntimeAnimatorController& raise)> enterAgain;
    };
    const Case cases[] = {
        {"the same controller set again", [](Animator& a, RuntimeAnimatorController& own,
                                             RuntimeAnimatorController&) { a.SetRuntimeAnimatorController(&own); }},
        {"none set, then the controller again",
         [](Animator& a, RuntimeAnimatorController& own, RuntimeAnimatorController&) {
             a.SetRuntimeAnimatorController(nullptr);
             a.Update(0.25f);
             a.SetRuntimeAnimatorController(&own);
         }},
        {"the field set to none and back",
         [](Animator& a, RuntimeAnimatorController& own, RuntimeAnimatorController&) {
             a.controller = nullptr;
             a.Update(0.25f);
             a.controller = &own;
         }},
        {"another controller played in between",
         [](Animator& a, RuntimeAnimatorController& own, RuntimeAnimatorController& raise) {
             a.controller = &raise;
             a.Update(0.25f);
             EXPECT_FLOAT_EQ(a.transform().Find("Lid")->localPosition().x, 50.0f);
             a.SetRuntimeAnimatorController(&own);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        Pot pot;
        const Engine::AnimatorControllerRead raise = Engine::AnimatorControllerReader::Read(raiseController, "raise");
        ASSERT_NE(pot.read.controller, nullptr) << pot.read.error;
        ASSERT_NE(raise.controller, nullptr) << raise.error;
        pot.animator.Play("Open", 0, 0.0f);
        pot.animator.Update(0.0f);
        ASSERT_FLOAT_EQ(pot.LidX(), 100.0f);
        c.enterAgain(pot.animator, *pot.read.controller, *raise.controller);
        pot.animator.Update(0.25f);
        EXPECT_EQ(pot.animator.GetCurrentAnimatorStateInfo(0).name, "Closed");
        EXPECT_FLOAT_EQ(pot.LidX(), -5.0f);
        EXPECT_FLOAT_EQ(pot.flower.transform().localPosition().x, 3.0f);
        EXPECT_EQ(log.Warnings().size(), 1u) << testing::PrintToString(log.Warnings());
    }
}

}  // namespace
