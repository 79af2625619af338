#include "kit/scene/CharacterSkinSetter.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "kit/scene/ISkinController.h"
#include "kit/scene/ISkinSettable.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using HalvernTools::ECSGame::Controller;

// A skin controller as the game's money-skin controller is one: a controller that announces skins.
class FakeSkinController final : public Controller, public HcUtils::ISkinController {
public:
    int Subscribe(std::function<void(int)> callback) override { return activated.AddListener(std::move(callback)); }
    void Unsubscribe(int id) override {
        ++unsubscribes;
        activated.RemoveListener(id);
    }
    void InvokeSkinActivated(int index) override { activated.Invoke(index); }
    int GetSkinInd() override { return selected; }

    Engine::Event<int> activated;
    int selected = 2;
    int unsubscribes = 0;
};

class PlainController final : public Controller {};

class RecordingView final : public Engine::Component, public HcUtils::ISkinSettable {
public:
    void SetSkin(int index) override { shown.push_back(index); }
    std::vector<int> shown;
};

class NotAView final : public Engine::Component {};

// A link whose controller a test picks (the game's link asks its root).
class TestSkinSetter final : public HcUtils::CharacterSkinSetter {
public:
    [[nodiscard]] Controller* controller() const override { return linked; }
    Controller* linked = nullptr;
};

class CharacterSkinSetterTest : public KitSceneTests::KitSceneTest {
protected:
    TestSkinSetter& MakeSetter(Controller* controller, Engine::Component* skin) {
        GameObject& object = GameObject::Create("Link");
        object.SetActive(false);
        TestSkinSetter& setter = object.AddComponent<TestSkinSetter>();
        setter.linked = controller;
        setter.skin = skin;
        object.SetActive(true);
        engine.StepFrame();
        return setter;
    }

    FakeSkinController skins;
    GameObject& character = GameObject::Create("Character");
    RecordingView& view = character.AddComponent<RecordingView>();
};

// Faults caught: the current skin not applied at start, later activations not followed, the
// listener left on the controller after the link is destroyed.
TEST_F(CharacterSkinSetterTest, TheViewFollowsTheControllersSkinUntilTheLinkGoes) {
    TestSkinSetter& setter = MakeSetter(&skins, &view);
    EXPECT_EQ(setter.skinController(), &skins);
    EXPECT_EQ(setter.skinSettable(), &view);
    EXPECT_EQ(view.shown, (std::vector<int>{2}));
    skins.InvokeSkinActivated(0);
    EXPECT_EQ(view.shown, (std::vector<int>{2, 0}));

    engine.runtime().Destroy(&setter.gameObject());
    engine.StepFrame();
    EXPECT_EQ(skins.activated.listenerCount(), 0);
    skins.InvokeSkinActivated(1);
    EXPECT_EQ(view.shown, (std::vector<int>{2, 0}));
}

// Faults caught: a link made with a controller that announces no skins or a skin that cannot be
// set (calling through the wrong interface), and such a link unsubscribing what it never subscribed.
TEST_F(CharacterSkinSetterTest, WithoutBothEndsNothingIsLinked) {
    PlainController plain;
    GameObject& other = GameObject::Create("Other");
    NotAView& notAView = other.AddComponent<NotAView>();
    struct Case {
        const char* name;
        Controller* controller;
        Engine::Component* skin;
    };
    const Case cases[] = {{"no controller (the kit's own link)", nullptr, &view},
                          {"a controller without skins", &plain, &view},
                          {"a skin that cannot be set", &skins, &notAView},
                          {"no skin", &skins, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSkinSetter& setter = MakeSetter(c.controller, c.skin);
        EXPECT_EQ(setter.skinController(), nullptr);
        EXPECT_EQ(setter.skinSettable(), nullptr);
        EXPECT_TRUE(view.shown.empty());
        EXPECT_EQ(skins.activated.listenerCount(), 0);
        setter.SetSkin(1);
        EXPECT_TRUE(view.shown.empty());
        engine.runtime().DestroyImmediate(&setter.gameObject());
        EXPECT_EQ(skins.unsubscribes, 0);
    }
}

// Fault caught: a link touching, on its destruction, a controller that its controller() no longer
// answers (one gone with its world).
TEST_F(CharacterSkinSetterTest, AControllerNoLongerAnsweredIsLeftAlone) {
    TestSkinSetter& setter = MakeSetter(&skins, &view);
    setter.linked = nullptr;
    engine.runtime().DestroyImmediate(&setter.gameObject());
    EXPECT_EQ(skins.unsubscribes, 0);
    skins.InvokeSkinActivated(1);   // the dead link's listener does nothing
    EXPECT_EQ(view.shown, (std::vector<int>{2}));
}

}  // namespace
