/*
 * Checks how a sorter picks the scales for arriving fruit. Three scales are built first, two of
 * them for the same kind, and then a sorter is given all three. The sorter's Transform() is the
 * aim that changes: it starts as the sorter's own and moves when OnBeforeReceiving gets a unit
 * whose kind has scales.
 */
#include "game/depots/SorterDepot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "kit/resources/IResource.h"
#include "kit/resources/ResourceInfo.h"
#include "support/LogCapture.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HcUtils::ResourceType;
using Pomvale::ScalesDepot;
using Pomvale::SorterDepot;

// The kind is set after the component is added, so the scales must be made before the sorter that
// reads their kinds is activated.
ScalesDepot& MakeScales(const char* name, ResourceType kind, Engine::Vector3 at) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.transform().SetPosition(at);
    ScalesDepot& scales = object.AddComponent<ScalesDepot>();
    scales.type = kind;
    return scales;
}

// Targets are registered under their kinds (the first of a kind wins); a unit about to arrive
// aims at the scales of its kind, and a kind without scales is said and changes nothing.
TEST(SorterDepot, AimsEachArrivingUnitAtTheScalesOfItsKind) {
    GameFixture game;
    game.MakeRoot();
    ScalesDepot& apples = MakeScales("Apples", ResourceType::Apple, {1.0f, 0.0f, 0.0f});
    ScalesDepot& lemons = MakeScales("Lemons", ResourceType::Lemon, {2.0f, 0.0f, 0.0f});
    ScalesDepot& moreApples = MakeScales("MoreApples", ResourceType::Apple, {3.0f, 0.0f, 0.0f});
    Engine::GameObject& object = Engine::GameObject::Create("Sorter");
    // Kept inactive until the target list is filled, so activation finds all three scales.
    object.SetActive(false);
    SorterDepot& sorter = object.AddComponent<SorterDepot>();
    sorter.targetDepots = {&apples, &lemons, &moreApples};
    object.SetActive(true);
    // MoreApples comes later in the list and must not replace Apples.
    EXPECT_EQ(sorter.GetDepot(ResourceType::Apple), &apples);
    EXPECT_EQ(sorter.GetDepot(ResourceType::Lemon), &lemons);
    EXPECT_EQ(sorter.Transform(), &sorter.transform());

    auto unit = [&](ResourceType kind) -> HcUtils::IResource& {
        HcUtils::IResource* made = game.resources().GetResourceInfo(kind)->GetIstance();
        EXPECT_NE(made, nullptr);
        return *made;
    };
    sorter.OnBeforeReceiving(unit(ResourceType::Lemon));
    EXPECT_EQ(sorter.Transform(), lemons.Transform());
    // Capturing starts after the lemon's call, so the message comes from the cherry's.
    TestSupport::LogCapture log;
    sorter.OnBeforeReceiving(unit(ResourceType::Cherry));
    EXPECT_TRUE(log.Contains("SorterDepot: 'Sorter' has no scales for Cherry"));
    // The aim stays where the lemon left it and does not fall back to the sorter's own transform.
    EXPECT_EQ(sorter.Transform(), lemons.Transform());
}

}  // namespace
}  // namespace GameTests
