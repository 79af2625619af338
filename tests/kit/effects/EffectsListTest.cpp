/*
 * PlayEffect shows a copy of a template at a given position and keeps it in a list, where a copy
 * that is switched off counts as finished and free to play again. The tests play effects, switch
 * them off or destroy them by hand, and compare the returned objects with the list. Clear and a
 * list without a template are covered too.
 */
#include "kit/effects/EffectsList.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::EffectsList;
using KitTests::KitFixture;
using testing::ElementsAre;
using testing::HasSubstr;

struct Effects {
    Engine::GameObject& templateObject = Engine::GameObject::Create("Dust");
    Engine::GameObject& parent = Engine::GameObject::Create("Effects");
    EffectsList list;

    Effects() {
        // The template is off while the effects played from it come out switched on.
        templateObject.SetActive(false);
        list.effectTemplate = &templateObject;
        list.parent = &parent.transform();
    }
};

// Busy effects are left alone, a finished (switched-off) one is played again, and one destroyed
// from outside is neither played nor kept.
TEST(EffectsList, ReusesFinishedEffectsAndMakesOnlyWhatIsMissing) {
    KitFixture kit;
    Effects effects;
    Engine::GameObject* first = effects.list.PlayEffect({1.0f, 0.0f, 0.0f});
    Engine::GameObject* second = effects.list.PlayEffect({2.0f, 0.0f, 0.0f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &effects.parent.transform());
    EXPECT_EQ(second->transform().position(), (Engine::Vector3{2.0f, 0.0f, 0.0f}));

    first->SetActive(false);
    EXPECT_EQ(effects.list.PlayEffect({3.0f, 0.0f, 0.0f}), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), (Engine::Vector3{3.0f, 0.0f, 0.0f}));

    // Switched off first, the second effect would be the next one to reuse; destroying it then
    // checks that a dead entry is not picked.
    second->SetActive(false);
    kit.runtime().DestroyImmediate(second);
    Engine::GameObject* third = effects.list.PlayEffect({4.0f, 0.0f, 0.0f});
    ASSERT_NE(third, nullptr);
    // The first is busy again, so a new object is needed. It is not compared with second, whose
    // address may have been given out again.
    EXPECT_NE(third, first);
    ASSERT_EQ(effects.list.list.size(), 2u);
    EXPECT_EQ(effects.list.list[0].Get(), first);
    EXPECT_EQ(effects.list.list[1].Get(), third);
}

TEST(EffectsList, WithoutTemplateSaysSoAndPlaysNothing) {
    KitFixture kit;
    EffectsList list;
    TestSupport::LogCapture log;
    EXPECT_EQ(list.PlayEffect({0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("EffectsList: no template")));
    EXPECT_TRUE(list.list.empty());
}

TEST(EffectsList, ClearDestroysEveryEffectButTheTemplate) {
    KitFixture kit;
    Effects effects;
    // Handles turn false once their object is destroyed, which a raw pointer could not show.
    const Engine::Handle<Engine::GameObject> a(effects.list.PlayEffect({}));
    const Engine::Handle<Engine::GameObject> b(effects.list.PlayEffect({}));
    effects.list.Clear();
    // The frame lets a destruction put off to the frame's end take place.
    kit.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(effects.list.list.empty());
    EXPECT_TRUE(Engine::Handle<Engine::GameObject>(&effects.templateObject)) << "the template stays";
}

}  // namespace
