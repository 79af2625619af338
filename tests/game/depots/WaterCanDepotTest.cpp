/*
 * Checks how a water can shows its fill and how its capacity follows the player's config. CanScene
 * builds the can complete before activating it; the tests then change the amount or BottleVolume
 * and read the fill, amount divided by capacity, back from the renderers. A changed BottleVolume
 * reaches the can when a frame is stepped, so each check of it comes after a Step.
 */
#include "game/depots/WaterCanDepot.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/player/PlayerConfig.h"
#include "tests/game/GameFixture.h"
#include "tests/kit/KitTestSupport.h"

namespace GameTests {
namespace {

using HcUtils::ResourceType;
using KitTests::Journal;
using Pomvale::WaterCanDepot;

// A can holding `amount` with two water renderers sharing one material, and a third renderer
// that is not the can's water.
struct CanScene {
    GameFixture game;
    std::unique_ptr<Engine::Material> material = std::make_unique<Engine::Material>();
    WaterCanDepot* can = nullptr;
    Engine::MeshRenderer* water[2] = {nullptr, nullptr};
    Engine::MeshRenderer* body = nullptr;

    explicit CanScene(int amount) {
        game.MakeRoot();
        Engine::GameObject& object = Engine::GameObject::Create("Can");
        // Inactive while the fields and renderers are set, so the can wakes with its amount,
        // capacity and water parts in place.
        object.SetActive(false);
        can = &object.AddComponent<WaterCanDepot>();
        can->type = ResourceType::Water;
        can->_amount = amount;
        can->_capacity = 30;
        Engine::Material& shared = *material;
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject& part = Engine::GameObject::Create("Water" + std::to_string(i), &object.transform());
            water[i] = &part.AddComponent<Engine::MeshRenderer>();
            water[i]->sharedMaterial = &shared;
            can->waterRenderers.emplace_back(water[i]);
        }
        // Left out of waterRenderers on purpose: a fill written to the shared material instead of
        // to each renderer could show up here too.
        body = &Engine::GameObject::Create("Body", &object.transform()).AddComponent<Engine::MeshRenderer>();
        body->sharedMaterial = &shared;
        object.SetActive(true);
    }
    [[nodiscard]] Pomvale::PlayerConfig& config() const { return *Pomvale::PlayerConfig::instance(); }
};

TEST(WaterCanDepot, EveryWaterRendererShowsTheFillOnItsOwnMaterialValues) {
    CanScene scene(12);
    // Shown once when created: 12 of 30.
    for (Engine::MeshRenderer* renderer : scene.water) EXPECT_FLOAT_EQ(renderer->GetFloat("_FillValue"), 0.4f);
    // 27 of 30 gives 0.9, with no frame stepped between the change and the check.
    scene.can->SetAmount(27);
    for (Engine::MeshRenderer* renderer : scene.water) EXPECT_FLOAT_EQ(renderer->GetFloat("_FillValue"), 0.9f);
    EXPECT_FALSE(scene.body->HasFloat("_FillValue")) << "the can's own body shares the material but is not water";
}

// The capacity follows BottleVolume every frame without clamping: lowered below the amount, the can
// keeps the amount, counts as full and shows more than full; its first spent unit clamps it.
TEST(WaterCanDepot, CapacityFollowsTheConfigWithoutClampingTheAmount) {
    CanScene scene(20);
    scene.game.Step();
    EXPECT_EQ(scene.can->Capacity(), 30);
    scene.config().BottleVolume = 10;
    // Watching starts before the frame that applies the new volume, so the journal holds the can's
    // reaction to it.
    Journal journal;
    journal.Watch(*scene.can, "C");
    scene.game.Step();
    EXPECT_EQ(scene.can->Capacity(), 10);
    EXPECT_EQ(scene.can->Amount(), 20);
    EXPECT_TRUE(scene.can->IsFull());
    // 20 held against a capacity of 10 gives 2.0; the shown fill is not cut off at 1.
    EXPECT_FLOAT_EQ(scene.water[0]->GetFloat("_FillValue"), 2.0f);
    // A second frame with the same volume must add no event.
    scene.game.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"C.ValuesChanged"})) << "only the change raises";
    // Spending one of 20 would leave 19, which is still above the capacity of 10, so the can ends
    // at 10. It is therefore full again, and Filled comes before ValuesChanged.
    scene.can->Spend(ResourceType::Water);
    EXPECT_EQ(scene.can->Amount(), 10);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"C.ValuesChanged", "C.Filled", "C.ValuesChanged"}));
    EXPECT_FLOAT_EQ(scene.water[1]->GetFloat("_FillValue"), 1.0f);
}

}  // namespace
}  // namespace GameTests
