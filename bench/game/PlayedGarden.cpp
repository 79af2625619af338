/*
 * Brings an engine from the boot scene to a garden in steady play: it starts the level, plants and
 * grows the beds, then drags the gardener to the well until his can locks. The stages run in a
 * fixed order, as the later ones use objects and state the earlier ones set up. Between them the
 * caller's callback runs the frames, with the clock moved on before each call. The first check
 * that fails ends the set-up and returns its reason.
 */
#include "bench/game/PlayedGarden.h"

#include "ECSGame/tutorial/TutorialSettings.h"
#include "app/RegisterTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/Well.h"
#include "game/depots/WellDepot.h"
#include "game/levels/PomvaleLevelsController.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerConfig.h"
#include "PomvaleBuildPaths.h"

namespace Bench {

namespace {

constexpr int plantedBeds = 5;
constexpr int grownTrees = 4;
// Enough water and room for the well's transfer to outlast any benchmark run.
constexpr int canVolume = 1'000'000;
constexpr int wellHundredths = 100'000'000;

}  // namespace

TestSupport::EngineFixtureOptions GardenOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { Pomvale::RegisterProgramTypes(registry); };
    options.assetsDir = POMVALE_ASSETS_DIR;
    return options;
}

std::string PlayGarden(TestSupport::EngineFixture& engine, const std::function<void()>& frame) {
    const auto frames = [&engine, &frame](int count) {
        for (int i = 0; i < count; ++i) {
            engine.clock().AdvanceSeconds(gardenFrame);
            frame();
        }
    };
    // With the tutorial off its chapters unlock the can and the basket, as after the tutorial.
    HalvernTools::ECSGame::Tutorial::TutorialSettings::instance().setEnabled(false);
    if (!engine.runtime().scenes().LoadSceneNow(0)) return "the boot scene does not load";
    // The first frame ends with the garden loaded by the boot scene and the second is the garden's
    // own; the instances below are looked up only after them.
    frames(2);
    Pomvale::PomvaleRoot* root = Pomvale::PomvaleRoot::instance();
    Pomvale::PlantSlotsView* beds = Pomvale::PlantSlotsView::instance();
    Pomvale::PlayerCharacter* gardener = Pomvale::PlayerCharacter::instance();
    if (root == nullptr || beds == nullptr || gardener == nullptr) return "the garden did not start";
    root->levels->Play();

    for (int i = 0; i < plantedBeds; ++i) beds->PlantSeed(Pomvale::InventoryItemType::AppleSeed);
    frames(1);
    for (int i = 0; i < plantedBeds; ++i) {
        Pomvale::PlantSlot& bed = *beds->slots.at(static_cast<std::size_t>(i));
        bed.Activate();
        // Beds 0 to 3 get full-grown trees, while bed 4 keeps its young plant.
        if (i < grownTrees) {
            bed.Plant()->Grow(true);
            bed.Plant()->Grow(true);
        }
    }
    frames(1);

    const auto wells = engine.runtime().FindObjectsOfType<Pomvale::Well>(true);
    const auto waters = engine.runtime().FindObjectsOfType<Pomvale::WellDepot>(true);
    if (wells.size() != 1 || waters.size() != 1) return "the garden has no well";
    Pomvale::PlayerConfig::instance()->BottleVolume = canVolume;
    waters.front()->SetCapacity(wellHundredths);
    waters.front()->SetAmount(wellHundredths);
    gardener->EnterWell(*wells.front());
    frames(70);
    Pomvale::WaterCanDepot* can = gardener->canDepot.Get();
    if (can == nullptr) return "the gardener has no can";
    // Drags for at most 120 frames, 2 seconds of game time, and stops as soon as the can locks;
    // the check after the loop tells arrival from running out of frames.
    for (int i = 0; i < 120 && !can->Locked(); ++i) {
        gardener->OnDragged({0.0f, -1.0f});
        frames(1);
    }
    gardener->OnDragEnded();
    if (!can->Locked()) return "the gardener never reached the well's water";
    frames(60);
    // The five planted beds plus the empty one; another count means the planting did not give the
    // garden the benchmarks describe.
    if (beds->slots.size() != plantedBeds + 1) return "expected 6 beds";
    return {};
}

}  // namespace Bench
