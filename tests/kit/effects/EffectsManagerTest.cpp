#include "kit/effects/EffectsManager.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/effects/AddFruitIncome.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::AddFruitIncome;
using HcUtils::EffectsManager;
using KitTests::KitFixture;

// The scene's effects manager with a floating-price template: a riser holding a label and an
// icon, both fading; 1 s and 1 unit, the defaults.
struct PriceEffects {
    EffectsManager* manager = nullptr;

    PriceEffects() {
        Engine::GameObject& price = Engine::GameObject::Create("Price");
        price.SetActive(false);
        AddFruitIncome& effect = price.AddComponent<AddFruitIncome>();
        Engine::GameObject& riser = Engine::GameObject::Create("Riser", &price.transform());
        riser.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        Engine::GameObject& label = Engine::GameObject::Create("Text", &riser.transform());
        Engine::GameObject& icon = Engine::GameObject::Create("Icon", &riser.transform());
        effect.rotationParent = &riser.transform();
        effect.text = &label.AddComponent<Engine::Label>();
        effect.text->color = {1.0f, 0.8f, 0.0f, 0.2f};
        Engine::Image& image = icon.AddComponent<Engine::Image>();
        effect.graphics = {effect.text, &image};
        manager = &Engine::GameObject::Create("Effects").AddComponent<EffectsManager>();
        manager->addFruitEffect.effectTemplate = &price;
        manager->addFruitEffect.parent = &manager->transform();
    }
};

struct Shown {
    std::string text;
    float height;   // of the riser, local
    float textAlpha, iconAlpha;
};

Shown Look(Engine::GameObject& effect) {
    AddFruitIncome& income = *effect.GetComponent<AddFruitIncome>();
    return {income.text->text, income.rotationParent->localPosition().y, income.graphics[0]->color.a,
            income.graphics[1]->color.a};
}

// The price rises one unit in 1 s and fades out within 0.9 s, from full opacity whatever the
// label's own alpha, and stays opaque for most of that time (fault caught: faded from its start,
// it read faint over the grass before it was half way up); then the object switches itself off.
TEST(EffectsManager, FloatingPriceRisesFadesAndSwitchesItselfOff) {
    KitFixture kit;
    PriceEffects effects;
    Engine::GameObject* shown = effects.manager->PlayAddFruitEffect(100, {2.0f, 1.0f, 0.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), (Engine::Vector3{2.0f, 1.0f, 0.0f}));
    Shown start = Look(*shown);
    EXPECT_EQ(start.text, "+100");
    EXPECT_EQ(start.height, 0.0f);
    EXPECT_EQ(start.textAlpha, 1.0f);
    EXPECT_EQ(start.iconAlpha, 1.0f);
    kit.engine.StepFrames(20, 1.0f / 32.0f);   // 0.625 s
    const Shown rising = Look(*shown);
    EXPECT_EQ(rising.textAlpha, 1.0f);
    EXPECT_EQ(rising.iconAlpha, 1.0f);
    EXPECT_GT(rising.height, 0.6f);
    kit.engine.StepFrames(9, 1.0f / 32.0f);   // 0.906 s
    Shown faded = Look(*shown);
    EXPECT_EQ(faded.textAlpha, 0.0f);
    EXPECT_EQ(faded.iconAlpha, 0.0f);
    EXPECT_GT(faded.height, 0.9f);
    EXPECT_TRUE(shown->activeSelf());
    ASSERT_TRUE(kit.StepUntil([&] { return !shown->activeSelf(); }, 8));
    EXPECT_EQ(Look(*shown).height, 1.0f);
}

// Prices of fruit landing 0.1 s apart each get an object; once the first has ended it is played
// again, so a whole basket needs only as many objects as are on screen at once.
TEST(EffectsManager, FloatingPricesReuseTheirObjects) {
    KitFixture kit;
    PriceEffects effects;
    std::vector<Engine::GameObject*> played;
    for (int fruit = 0; fruit < 30; ++fruit) {
        played.push_back(effects.manager->PlayAddFruitEffect(fruit + 1, {0.0f, 0.0f, 0.0f}));
        ASSERT_NE(played.back(), nullptr);
        kit.engine.StepFrames(3, 1.0f / 30.0f);
    }
    // 1 s of effects at one every 0.1 s: about ten at once, never thirty.
    EXPECT_LE(effects.manager->addFruitEffect.list.size(), 12u);
    EXPECT_GE(effects.manager->addFruitEffect.list.size(), 10u);
    EXPECT_EQ(Look(*played.back()).text, "+30");
    EXPECT_EQ(played[0], played[effects.manager->addFruitEffect.list.size()]);
}

}  // namespace
