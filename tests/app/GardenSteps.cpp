/*
 * Drives the game by walking, pushing and tapping, then checks the game's own objects to see that
 * it followed. Digging and climbing share one signal, the joystick control: a step moves until
 * control is lost, then runs frames until it returns. StartPlaying comes first, because the later
 * steps dereference the player and garden singletons. The can must be dug up before it is filled,
 * and ClimbIn precedes FillTheCan and ClimbOut.
 */
#include "tests/app/GardenSteps.h"

#include <gtest/gtest.h>

#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/RectTransform.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/plants/IPlant.h"
#include "game/store/InventoryView.h"
#include "game/store/SeedStore.h"
#include "kit/input/JoystickCharacterController.h"

namespace AppTests {

namespace {

const Engine::RectTransform& RectOf(const Engine::GameObject& object) {
    // The reference cast throws std::bad_cast when the object has a plain Transform, so a wrong
    // target cannot be tapped.
    return dynamic_cast<const Engine::RectTransform&>(object.transform());
}

}  // namespace

GardenSteps::GardenSteps(TestSupport::EngineFixture& engine) : hands(engine), runtime(engine.runtime()) {}

Pomvale::PlayerCharacter& GardenSteps::gardener() { return *Pomvale::PlayerCharacter::instance(); }

Engine::Vector3 GardenSteps::At() { return gardener().transform().position(); }

bool GardenSteps::HasControl() const { return First<HcUtils::JoystickCharacterController>().CanControl(); }

bool GardenSteps::Play(std::initializer_list<Step> steps) {
    for (const Step step : steps) {
        (this->*step)();
        // An ASSERT only returns from the step it is in, so the failure is read from the test. A
        // fatal failure from before Play also counts and stops it after the first step.
        if (testing::Test::HasFatalFailure()) return false;
    }
    return true;
}

void GardenSteps::StartPlaying() {
    // Set before the load, so that whatever reads it while the scene starts finds the tutorial on.
    HalvernTools::ECSGame::Tutorial::TutorialSettings::instance().setEnabled(true);
    ASSERT_TRUE(runtime.scenes().LoadSceneNow(0));
    player.Frames(3);
    const Engine::GameObject* play = Engine::GameObject::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    player.Tap(RectOf(*play));
    ASSERT_NE(Pomvale::PlayerCharacter::instance(), nullptr);
}

void GardenSteps::IntoTheStall() {
    Pomvale::SeedStore& store = First<Pomvale::SeedStore>();
    ASSERT_TRUE(player.WalkTo({storeFront}, [&store] { return store.targetPlayer.Get() != nullptr; }))
        << "never in the stall";
    Pomvale::InventoryView& panel = *store.inventoryView;
    // Waits for exactly full scale, so that a following tap meets the panel at its final size.
    ASSERT_GT(player.FramesUntil([&panel] { return panel.scaleParent->localScale().x == 1.0f; }, FramesOf(1.0)), 0);
}

void GardenSteps::BuyTheFirstSeed() {
    IntoTheStall();
    // IntoTheStall's failed ASSERT returns only to here; without this check the tap would go
    // ahead.
    if (testing::Test::HasFatalFailure()) return;
    player.Tap(RectOf(First<Pomvale::InventoryView>().items.at(0)->gameObject()));
    ASSERT_EQ(Pomvale::PomvaleRoot::instance()->money->amount(), 0) << "the seed was not bought";
    ASSERT_EQ(Pomvale::PlantSlotsView::instance()->slots.size(), 2U);
}

void GardenSteps::DigTheFirstBed() {
    const Engine::Vector3 bed = Pomvale::PlantSlotsView::instance()->slots.at(0)->transform().position();
    // Losing control marks the start of the dig; waiting at once for control would pass before it
    // began.
    ASSERT_TRUE(player.WalkTo({bed}, [this] { return !HasControl(); })) << "never dug";
    ASSERT_GT(
        player.FramesUntil([this] { return HasControl() && gardener().canDepot->gameObject().activeInHierarchy(); },
                           FramesOf(3.0)),
        0);
}

std::vector<Engine::Vector3> WayIntoTheWell() {
    const Engine::Vector3 well = Engine::GameObject::Find("Well")->transform().position();
    // With the well at (5, 0, 4), the path is (2.9, 0, 1.3), (5, 0, 1.3), then the well.
    const Engine::Vector3 before = well + Engine::Vector3{0.0f, 0.0f, -2.7f};
    return {before + Engine::Vector3{-2.1f, 0.0f, 0.0f}, before, well};
}

void GardenSteps::ClimbIn() {
    ASSERT_TRUE(player.WalkTo(WayIntoTheWell(), [this] { return !HasControl(); })) << "never climbed in";
    ASSERT_GT(player.FramesUntil([this] { return HasControl(); }, FramesOf(2.0)), 0);
    ASSERT_EQ(gardener().activeArea, Pomvale::Area::Well);
}

void GardenSteps::FillTheCan() {
    player.Push({0.0f, -1.0f});
    ASSERT_GT(player.FramesUntil([] { return gardener().canDepot->IsFull(); }, FramesOf(8.0)), 0)
        << "the can never filled";
}

void GardenSteps::ClimbOut() {
    // Pushes frame by frame for at most three seconds' worth of frames, ending early once the
    // climb takes control.
    for (int i = 0; i < FramesOf(3.0) && HasControl(); ++i) {
        player.Push({0.0f, 1.0f});
        player.Frames(1);
    }
    player.LetGo();
    ASSERT_GT(player.FramesUntil([this] { return HasControl(); }, FramesOf(2.0)), 0) << "never climbed out";
    // Also catches a climb that never began, where control was never lost.
    ASSERT_EQ(gardener().activeArea, Pomvale::Area::Garden);
}

void GardenSteps::GrowBedsTo(int beds) {
    Pomvale::PlantSlotsView& view = *Pomvale::PlantSlotsView::instance();
    while (static_cast<int>(view.slots.size()) < beds) view.PlantSeed(Pomvale::InventoryItemType::AppleSeed);
    for (const Engine::Handle<Pomvale::PlantSlot>& handle : view.slots) {
        Pomvale::PlantSlot* bed = handle.Get();
        // A bed without a plant has nothing to grow, so it is passed over.
        if (bed == nullptr || bed->Plant() == nullptr) continue;
        if (bed->Phase() == Pomvale::PlantSlotPhase::Inactive) bed->Activate();
        while (!bed->Plant()->IsMaxLevel()) bed->Plant()->Grow(true);
    }
}

}  // namespace AppTests
