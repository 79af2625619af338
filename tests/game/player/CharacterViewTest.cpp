/*
 * Drives a CharacterView and checks what reaches its Animator. The first tests use a bare Animator
 * and look at trigger counts, parameters and skins, to show which requests the view passes on and
 * which it holds back. The last one loads the gardener's real controller and plays frames, because
 * a trigger left set shows up only once the animator updates. There the states go in through
 * SetState, Animator::Update turns them into motion, and the result is read from the state's name
 * and the angle of a leg.
 */
#include "game/player/CharacterView.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "PomvaleBuildPaths.h"

namespace GameTests {
namespace {

using Pomvale::CharacterAnimState;
using State = CharacterAnimState;

// Members are built in the order they stand, so the engine must stay first: the object and its
// components are created in it, and it is destroyed after the other members. The view gets its
// animator by hand in the constructor.
struct ViewScene {
    TestSupport::EngineFixture engine;
    Engine::GameObject& object = Engine::GameObject::Create("View");
    Pomvale::CharacterView& view = object.AddComponent<Pomvale::CharacterView>();
    Engine::Animator& animator = object.AddComponent<Engine::Animator>();
    ViewScene() { view.animator = &animator; }
};

TEST(CharacterView, FiresATriggerOnlyWhenTheStateChanges) {
    struct Case {
        const char* name;
        std::vector<State> states;
        // A trigger not listed here is expected to fire 0 times, so a row also catches triggers it
        // doesn't name.
        std::map<std::string, int> fired;
    };
    // The second row shows that the first Idle fires too, so a new view does not count as already
    // idle. In the third, Climbing fires nothing but replaces Dig as the current state, and so the
    // next Dig is a change again: Dig, Climbing, Dig gives two Dig triggers.
    const Case cases[] = {
        {"holding still in one direction", {State::Move, State::Move, State::Move}, {{"Move", 1}}},
        {"walking and stopping", {State::Idle, State::Move, State::Idle, State::Move}, {{"Idle", 2}, {"Move", 2}}},
        {"climbing and none fire nothing but are kept",
         {State::Dig, State::Climbing, State::Dig, State::None, State::None},
         {{"Dig", 2}}},
        {"the climbing choreography",
         {State::StartClimbing, State::EndClimbing, State::Idle},
         {{"StartClimbing", 1}, {"EndClimbing", 1}, {"Idle", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewScene scene;
        for (State s : c.states) scene.view.SetState(s);
        EXPECT_EQ(scene.view.state, c.states.back());
        for (const char* trigger : {"Idle", "Move", "StartClimbing", "EndClimbing", "Dig", "Climbing", "None"}) {
            const auto expected = c.fired.find(trigger);
            EXPECT_EQ(scene.animator.TriggerCount(trigger), expected == c.fired.end() ? 0 : expected->second)
                << trigger;
        }
    }
}

// The view passes a parameter on when its value changes: an animator value changed behind its back
// stays as it is when the view is told the value it already has.
TEST(CharacterView, SetsAFloatOnlyForANewValueAndTheClimbingFlagEveryTime) {
    // Puts two floats and a bool through the same steps: the flag is set by x > 0 and read back as
    // 1 or 0. The tamper function writes to the animator directly, so the view still remembers the
    // value it sent last.
    struct Case {
        const char* name;
        std::function<void(Pomvale::CharacterView&, float)> set;
        std::function<float(const Engine::Animator&)> read;
        std::function<void(Engine::Animator&)> tamper;
        bool passedOnAgain;
    };
    const Case cases[] = {
        {"move speed", [](Pomvale::CharacterView& v, float x) { v.SetMoveSpeed(x); },
         [](const Engine::Animator& a) { return a.GetFloat("MoveSpeed"); },
         [](Engine::Animator& a) { a.SetFloat("MoveSpeed", 9.0f); }, false},
        {"climb speed", [](Pomvale::CharacterView& v, float x) { v.SetClimbSpeed(x); },
         [](const Engine::Animator& a) { return a.GetFloat("ClimbSpeed"); },
         [](Engine::Animator& a) { a.SetFloat("ClimbSpeed", 9.0f); }, false},
        {"climbing flag", [](Pomvale::CharacterView& v, float x) { v.SetIsClimbing(x > 0.0f); },
         [](const Engine::Animator& a) { return a.GetBool("isClimbing") ? 1.0f : 0.0f; },
         [](Engine::Animator& a) { a.SetBool("isClimbing", false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewScene scene;
        c.set(scene.view, 1.0f);
        EXPECT_EQ(c.read(scene.animator), 1.0f);
        c.tamper(scene.animator);
        // Read back because the rows tamper differently: the speeds now stand at 9, the flag at 0.
        // Asking for 1 again must leave the 9 alone but bring the flag back to 1.
        const float tampered = c.read(scene.animator);
        c.set(scene.view, 1.0f);
        EXPECT_EQ(c.read(scene.animator), c.passedOnAgain ? 1.0f : tampered);
        c.set(scene.view, 0.0f);
        EXPECT_EQ(c.read(scene.animator), 0.0f);
    }
}

TEST(CharacterView, ShowsOnlyTheChosenSkin) {
    ViewScene scene;
    for (int i = 0; i < 3; ++i) scene.view.skins.emplace_back(&Engine::GameObject::Create("Skin" + std::to_string(i)));
    const auto shown = [&scene] {
        std::vector<bool> active;
        for (const auto& skin : scene.view.skins) active.push_back(skin->activeSelf());
        return active;
    };
    scene.view.SetSkin(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // With three skins, index 5 matches none: all are hidden, and the skin shown before does not
    // stay.
    scene.view.SetSkin(5);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

// The view on the gardener's own controller, with the parts its clips move.
struct GardenerScene : ViewScene {
    // The base class is built first, so object and animator exist by now. The controller is read
    // before the constructor body hands it to the animator as a raw pointer, and this member keeps
    // the result and its error text for the test.
    Engine::AnimatorControllerRead read = Engine::AnimatorControllerReader::Read(ControllerText(), "GardenerAnimator");
    Engine::GameObject& hips = Engine::GameObject::Create("Hips", &object.transform());
    Engine::GameObject& leftLeg = Engine::GameObject::Create("LeftLeg", &hips.transform());

    GardenerScene() {
        for (const char* part : {"RightLeg", "LeftArm", "RightArm", "Neck"}) {
            Engine::GameObject::Create(part, &hips.transform());
        }
        animator.SetRuntimeAnimatorController(read.controller.get());
    }
    static std::string ControllerText() {
        // A file that cannot be opened throws nothing here and gives an empty text. The test
        // therefore asserts that a controller came out before it plays anything.
        std::ifstream file(std::string(POMVALE_ASSETS_DIR) + "/Resources/GardenerAnimator.json");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The left leg's swing about x in degrees, -180 to 180.
    [[nodiscard]] float LegAngle() const {
        // Without the wrap, a swing from 350 to 10 degrees would measure 340. With it, 350 becomes
        // -10 and the swing measures 20.
        const float x = leftLeg.transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

// Each row asks for states between the animator's frames, as the character does when a drag starts
// and ends within one frame, then plays a second of frames: the state shown is the last one asked
// for, and an idle gardener's legs stay still. Fault caught: a trigger asked for earlier left set
// behind the last one, which the animator takes a frame later (he walks in place while idle).
TEST(CharacterView, TheLastStateAskedForBetweenTwoFramesIsTheOneShown) {
    struct Case {
        const char* name;
        std::vector<std::vector<State>> frames;   // the states asked for before each frame
        const char* shown;
    };
    const std::vector<State> none;
    // Asks for the states before the first frame and for nothing in the rest: 30 frames are one
    // with the request and 29 empty ones. The count must be at least 1, as resizing to 0 would
    // drop the request too.
    const auto then = [&none](std::vector<State> asked, int frames) {
        std::vector<std::vector<State>> result{std::move(asked)};
        result.resize(static_cast<std::size_t>(frames), none);
        return result;
    };
    const auto join = [](std::vector<std::vector<State>> a, const std::vector<std::vector<State>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"a drag that starts and ends between two frames",
         join(then({State::Idle}, 30), then({State::Move, State::Idle}, 1)), "Idle"},
        {"walking, then a flick",
         join(join(then({State::Idle}, 10), then({State::Move}, 30)),
              join(then({State::Idle}, 30), then({State::Move, State::Idle}, 1))),
         "Idle"},
        {"stopped to dig in the frame he walked", join(then({State::Idle}, 10), then({State::Move, State::Dig}, 1)),
         "Dig"},
        {"out of the well and off again", join(then({State::EndClimbing}, 10), then({State::Idle, State::Move}, 1)),
         "Move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        GardenerScene scene;
        ASSERT_NE(scene.read.controller, nullptr) << scene.read.error;
        scene.view.SetMoveSpeed(1.0f);
        for (const std::vector<State>& asked : c.frames) {
            // All states of one entry reach the view before the single Update, so Move and Idle
            // can both be asked for with no frame between them.
            for (State s : asked) scene.view.SetState(s);
            scene.animator.Update(1.0f / 60.0f);
        }
        // Measuring starts after the last request and covers 60 updates of 1/60 s. A walk started
        // late by a leftover trigger would widen the range between lowest and highest.
        float lowest = scene.LegAngle();
        float highest = lowest;
        for (int i = 0; i < 60; ++i) {
            scene.animator.Update(1.0f / 60.0f);
            lowest = std::min(lowest, scene.LegAngle());
            highest = std::max(highest, scene.LegAngle());
        }
        EXPECT_EQ(scene.animator.GetCurrentAnimatorStateInfo(0).name, c.shown);
        if (std::string(c.shown) == "Idle") {
            EXPECT_LT(highest - lowest, 1.0f) << "his legs swing while he stands";
        }
        EXPECT_FALSE(log.Contains("Animator")) << testing::PrintToString(log.Warnings());
    }
}

}  // namespace
}  // namespace GameTests
