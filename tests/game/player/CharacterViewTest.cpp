#include "game/player/CharacterView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace GameTests {
namespace {

using Pomvale::CharacterAnimState;
using State = CharacterAnimState;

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
        std::map<std::string, int> fired;
    };
    const Case cases[] = {
        {"holding still in one direction", {State::Move, State::Move, State::Move}, {{"Move", 1}}},
        {"walking and stopping", {State::Idle, State::Move, State::Idle, State::Move}, {{"Idle", 2}, {"Move", 2}}},
        {"climbing and none fire nothing but are kept", {State::Dig, State::Climbing, State::Dig, State::None, State::None},
         {{"Dig", 2}}},
        {"the climbing choreography", {State::StartClimbing, State::EndClimbing, State::Idle},
         {{"StartClimbing", 1}, {"EndClimbing", 1}, {"Idle", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewScene scene;
        for (State s : c.states) scene.view.SetState(s);
        EXPECT_EQ(scene.view.state, c.states.back());
        for (const char* trigger : {"Idle", "Move", "StartClimbing", "EndClimbing", "Dig", "Climbing", "None"}) {
            const auto expected = c.fired.find(trigger);
            EXPECT_EQ(scene.animator.TriggerCount(trigger), expected == c.fired.end() ? 0 : expected->second) << trigger;
        }
    }
}

// The view passes a parameter on when its value changes: an animator value changed behind its back
// stays as it is when the view is told the value it already has.
TEST(CharacterView, SetsAFloatOnlyForANewValueAndTheClimbingFlagEveryTime) {
    struct Case {
        const char* name;
        std::function<void(Pomvale::CharacterView&, float)> set;
        std::function<float(const Engine::Animator&)> read;
        std::function<void(Engine::Animator&)> tamper;
        bool passedOnAgain;
    };
    const Case cases[] = {
        {"move speed", [](Pomvale::CharacterView& v, float x) { v.SetMoveSpeed(x); },
         [](const Engine::Animator& a) { return a.GetFloat("MoveSpeed"); }, [](Engine::Animator& a) { a.SetFloat("MoveSpeed", 9.0f); },
         false},
        {"climb speed", [](Pomvale::CharacterView& v, float x) { v.SetClimbSpeed(x); },
         [](const Engine::Animator& a) { return a.GetFloat("ClimbSpeed"); }, [](Engine::Animator& a) { a.SetFloat("ClimbSpeed", 9.0f); },
         false},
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
    scene.view.SetSkin(5);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace GameTests
