/*
 * Describes the game's scene classes to the engine's type registry, in one function that runs
 * straight from top to bottom. A class call ties a C++ type to a string name and a base; the calls
 * chained to it add the interfaces it implements and the members exposed as fields. C++ gives no
 * list of members at run time, so a member without a field line stays outside this description.
 * Scene text names classes by these strings, so changing one breaks a scene that still uses the
 * old spelling.
 */
#include "game/GameSceneTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "game/PomvaleBindings.h"
#include "game/SceneComponents.h"
#include "game/analytics/PomvaleRateUsWindow.h"
#include "game/beds/DrynessIndicator.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/levels/PomvaleLevelsView.h"
#include "game/levels/PomvaleSkinViews.h"
#include "game/plants/BasePlant.h"
#include "game/plants/IPlant.h"
#include "game/plants/PlantsManager.h"
#include "game/plants/TreePlant.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SimpleCharacterMover.h"
#include "game/player/WellMover.h"
#include "game/store/Inventory.h"
#include "game/store/InventoryItemUI.h"
#include "game/store/InventoryView.h"
#include "game/store/ItemsManager.h"
#include "game/store/SeedStore.h"
#include "game/store/SeedStoreData.h"
#include "game/tutorial/PomvaleTutorialChapter.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialChapter_CollectFruits.h"
#include "game/tutorial/TutorialChapter_DigSeed.h"
#include "game/tutorial/TutorialChapter_GoPlant1.h"
#include "game/tutorial/TutorialChapter_GoWell1.h"
#include "game/tutorial/TutorialChapter_ScaleFruits.h"
#include "game/tutorial/TutorialChapter_VisitSeedStore.h"
#include "game/tutorial/TutorialView.h"
#include "kit/input/IControllable.h"
#include "kit/scene/ISkinSettable.h"

namespace Pomvale {

// Fills the registry passed in and keeps no state of its own. A game class used as a base comes
// before the classes that name it, for example InventoryItemUI before SeedStoreItemUI; keep that
// order when adding a type. Framework and kit bases such as CoreGameView are named here but not
// registered here. The registry is not finalised here either, so the call belongs before Finalize.
void RegisterGameSceneTypes(Engine::TypeRegistry& registry) {
    using Engine::Component;
    namespace ECSGame = HalvernTools::ECSGame;

    // Bindings of framework and kit classes, and the small scene components.
    registry.Class<PomvaleCoreGameView, ECSGame::CoreGameView>("Pomvale.PomvaleCoreGameView");
    // From here to PomvaleLevelView the calls give a name and a base and no fields. A member added
    // to one of these classes that scenes should set needs its own Field call.
    registry.Class<PomvaleMainMenuWindow, ECSGame::MainMenuWindow>("Pomvale.PomvaleMainMenuWindow");
    registry.Class<PomvaleWinLevelWindow, ECSGame::WinLevelWindow>("Pomvale.PomvaleWinLevelWindow");
    registry.Class<PomvaleLoseLevelWindow, ECSGame::LoseLevelWindow>("Pomvale.PomvaleLoseLevelWindow");
    registry.Class<PomvaleGDPRWindow, HalvernTools::GDPRWindow>("Pomvale.PomvaleGDPRWindow");
    registry.Class<PomvaleWatchAdButtonView, HalvernTools::Ads::WatchAdButtonView>("Pomvale.PomvaleWatchAdButtonView");
    registry.Class<PomvaleMoneyView, ECSGame::Player::Money::PlayerMoneyView>("Pomvale.PomvaleMoneyView");
    registry.Class<PomvaleLevelView, ECSGame::LevelView>("Pomvale.PomvaleLevelView");
    // Registered on Component directly, so the base chain given here brings in no fields of a
    // framework or kit class.
    registry.Class<PomvaleAdsManager, Component>("Pomvale.PomvaleAdsManager");
    registry.Class<PomvaleBillboard, HcUtils::BillboardCameraAligned>("Pomvale.PomvaleBillboard");
    registry.Class<PomvaleCharacterSkinSetter, HcUtils::CharacterSkinSetter>("Pomvale.PomvaleCharacterSkinSetter");
    registry.Class<Loader, Component>("Pomvale.Loader");
    registry.Class<GameManager, Component>("Pomvale.GameManager");
    registry.Class<UICamera, Component>("Pomvale.UICamera");
    // HT_MEMBER takes the member by its C++ spelling, so a rename in the header must be repeated
    // here or the line no longer compiles.
    registry.Class<PointerDownTransfer, Component>("Pomvale.PointerDownTransfer")
        .Field(HT_MEMBER(PointerDownTransfer, playButton));
    registry.Class<TransformRotator, Component>("Pomvale.TransformRotator")
        .Field(HT_MEMBER(TransformRotator, target))
        .Field(HT_MEMBER(TransformRotator, rotation));

    // The player character, its movers and its view.
    registry.Class<PlayerCharacter, Component>("Pomvale.PlayerCharacter")
        .Implements<HcUtils::IControllable>()
        .Field(HT_MEMBER(PlayerCharacter, canDepot))
        .Field(HT_MEMBER(PlayerCharacter, basketDepot))
        .Field(HT_MEMBER(PlayerCharacter, view));
    // _speed is registered on the base mover. SimpleCharacterMover and WellMover name this class
    // as their base, so they do not list it again.
    registry.Class<CharacterMover, Component>("Pomvale.CharacterMover").Field(HT_MEMBER(CharacterMover, _speed));
    registry.Class<SimpleCharacterMover, CharacterMover>("Pomvale.SimpleCharacterMover")
        .Field(HT_MEMBER(SimpleCharacterMover, rotationSpeed))
        .Field(HT_MEMBER(SimpleCharacterMover, acceleration))
        .Field(HT_MEMBER(SimpleCharacterMover, speedMultiplier));
    registry.Class<WellMover, CharacterMover>("Pomvale.WellMover");
    // Implements records an interface beside the one base: CharacterView stays a Component in the
    // base chain and is also known as an ISkinSettable.
    registry.Class<CharacterView, Component>("Pomvale.CharacterView")
        .Implements<HcUtils::ISkinSettable>()
        .Field(HT_MEMBER(CharacterView, animator))
        .Field(HT_MEMBER(CharacterView, skins));

    // Beds.
    registry.Class<PlantSlotsView, Component>("Pomvale.PlantSlotsView")
        .Field(HT_MEMBER(PlantSlotsView, slotTemplate))
        .Field(HT_MEMBER(PlantSlotsView, slots))
        .Field(HT_MEMBER(PlantSlotsView, xAmplitude))
        .Field(HT_MEMBER(PlantSlotsView, zDelta));
    // No include above is named after IValidatable; its declaration arrives through one of the
    // other headers, so take care when trimming them.
    registry.Class<PlantSlot, Component>("Pomvale.PlantSlot")
        .Implements<HcUtils::IValidatable>()
        .Field(HT_MEMBER(PlantSlot, phaseTiles))
        .Field(HT_MEMBER(PlantSlot, waterDepot))
        .Field(HT_MEMBER(PlantSlot, drynessIndicator))
        .Field(HT_MEMBER(PlantSlot, digTarget))
        .Field(HT_MEMBER(PlantSlot, waterDepotCollider));
    registry.Class<DrynessIndicator, Component>("Pomvale.DrynessIndicator")
        .Field(HT_MEMBER(DrynessIndicator, animator))
        .Field(HT_MEMBER(DrynessIndicator, Value));
    registry.Class<Fence, Component>("Pomvale.Fence").Field(HT_MEMBER(Fence, plantSlots));
    registry.Class<FenceReach, Component>("Pomvale.FenceReach")
        .Field(HT_MEMBER(FenceReach, fence))
        .Field(HT_MEMBER(FenceReach, beyond));

    // Plants.
    registry.Interface<IPlant>("Pomvale.IPlant");
    // Struct takes no base argument, unlike Class: it describes a value rather than a component.
    // Template with a capital is an ordinary identifier, so HT_MEMBER can name it; the lower-case
    // word is reserved in C++.
    registry.Struct<PlantInfo>("Pomvale.PlantInfo")
        .Field(HT_MEMBER(PlantInfo, type))
        .Field(HT_MEMBER(PlantInfo, Template));
    registry.Class<PlantsManager, Component>("Pomvale.PlantsManager").Field(HT_MEMBER(PlantsManager, plantInfos));
    // Both interfaces and the shared fields sit on this class. TreePlant names it as base and
    // repeats none of them; another kind of plant can be registered the same way after this call.
    registry.Class<BasePlant, Component>("Pomvale.BasePlant")
        .Implements<IPlant>()
        .Implements<HcUtils::IValidatable>()
        .Field(HT_MEMBER(BasePlant, growLevels))
        .Field(HT_MEMBER(BasePlant, depotBehaviour))
        .Field(HT_MEMBER(BasePlant, levelupParticles));
    registry.Class<TreePlant, BasePlant>("Pomvale.TreePlant");
    registry.Class<FruitGizmos, Component>("Pomvale.FruitGizmos").Field(HT_MEMBER(FruitGizmos, show));

    // The seed store and the inventory.
    registry.Struct<InventoryItemInfo>("Pomvale.InventoryItemInfo")
        .Field(HT_MEMBER(InventoryItemInfo, type))
        .Field(HT_MEMBER(InventoryItemInfo, icon))
        .Field(HT_MEMBER(InventoryItemInfo, description));
    registry.Class<ItemsManager, Component>("Pomvale.ItemsManager").Field(HT_MEMBER(ItemsManager, items));
    registry.Class<Inventory, Component>("Pomvale.Inventory");
    // These three fields are listed once for the whole family. Counted from this class down,
    // SeedStoreItemUI has five with its own two, and SeedPlantItemView has four with its own one.
    registry.Class<InventoryItemUI, Component>("Pomvale.InventoryItemUI")
        .Field(HT_MEMBER(InventoryItemUI, image))
        .Field(HT_MEMBER(InventoryItemUI, text))
        .Field(HT_MEMBER(InventoryItemUI, button));
    registry.Class<SeedStoreItemUI, InventoryItemUI>("Pomvale.SeedStoreItemUI")
        .Field(HT_MEMBER(SeedStoreItemUI, priceTxt))
        .Field(HT_MEMBER(SeedStoreItemUI, fruitImg));
    // SeedStoreItemUI is a sibling, not a base, so the fruitImg registered there does not reach
    // this class and has to be listed again.
    registry.Class<SeedPlantItemView, InventoryItemUI>("Pomvale.SeedPlantItemView")
        .Field(HT_MEMBER(SeedPlantItemView, fruitImg));
    // A member cannot be called template, which is a C++ keyword, so the class spells it
    // template_. The field name and the member pointer are therefore passed separately instead of
    // through HT_MEMBER, and the field is known as "template", without the underscore.
    registry.Class<InventoryView, Component>("Pomvale.InventoryView")
        .Field(HT_MEMBER(InventoryView, inventory))
        .Field(HT_MEMBER(InventoryView, scaleParent))
        .Field("template", &InventoryView::template_)
        .Field(HT_MEMBER(InventoryView, itemsParent));
    registry.Class<SeedStore, Component>("Pomvale.SeedStore")
        .Field(HT_MEMBER(SeedStore, inventory))
        .Field(HT_MEMBER(SeedStore, inventoryView))
        .Field(HT_MEMBER(SeedStore, sellerAnim));

    // The tutorial chapters, the arrows' view and the arrow.
    registry.Class<PomvaleTutorialChapter, ECSGame::Tutorial::TutorialChapter>("Pomvale.PomvaleTutorialChapter")
        .Field(HT_MEMBER(PomvaleTutorialChapter, previousChapter))
        .Field(HT_MEMBER(PomvaleTutorialChapter, arrowIndex));
    // The six chapters from here on add no fields; previousChapter and arrowIndex reach them
    // through PomvaleTutorialChapter. Nothing in these calls states the order of play, so moving a
    // line does not reorder the chapters.
    registry.Class<TutorialChapter_VisitSeedStore, PomvaleTutorialChapter>("Pomvale.TutorialChapter_VisitSeedStore");
    registry.Class<TutorialChapter_DigSeed, PomvaleTutorialChapter>("Pomvale.TutorialChapter_DigSeed");
    registry.Class<TutorialChapter_GoWell1, PomvaleTutorialChapter>("Pomvale.TutorialChapter_GoWell1");
    registry.Class<TutorialChapter_GoPlant1, PomvaleTutorialChapter>("Pomvale.TutorialChapter_GoPlant1");
    registry.Class<TutorialChapter_CollectFruits, PomvaleTutorialChapter>("Pomvale.TutorialChapter_CollectFruits");
    registry.Class<TutorialChapter_ScaleFruits, PomvaleTutorialChapter>("Pomvale.TutorialChapter_ScaleFruits");
    registry.Class<TutorialView, Component>("Pomvale.TutorialView").Field(HT_MEMBER(TutorialView, arrows));
    // The members are named from a free function outside the class, so they must be accessible
    // here: making one private without a friend declaration stops this call from compiling.
    registry.Class<TutorialArrow, Component>("Pomvale.TutorialArrow")
        .Field(HT_MEMBER(TutorialArrow, animParent))
        .Field(HT_MEMBER(TutorialArrow, _duration))
        .Field(HT_MEMBER(TutorialArrow, screenThreshold))
        .Field(HT_MEMBER(TutorialArrow, _lerpSpeed));

    // Levels and skins.
    ECSGame::RegisterLevelsView<PomvaleLevelsView>(registry, "Pomvale.PomvaleLevelsView");
    // This class and PomvaleSkinView are registered directly on Component, while PomvaleLevelsView
    // above goes through the framework's RegisterLevelsView, which is handed just the registry and
    // the name.
    registry.Class<PomvaleSelectorView, Component>("Pomvale.PomvaleSelectorView");
    registry.Class<PomvaleSkinView, Component>("Pomvale.PomvaleSkinView").Field(HT_MEMBER(PomvaleSkinView, skins));

    // The rate-us window.
    registry.Class<RateStar, Component>("Pomvale.RateStar").Field(HT_MEMBER(RateStar, ActiveStar));
    // The base is the toolkit's Window, not Component, so fields registered for Window come
    // through the base chain and the four below are this class's additions.
    registry.Class<PomvaleRateUsWindow, HalvernTools::Window>("Pomvale.PomvaleRateUsWindow")
        .Field(HT_MEMBER(PomvaleRateUsWindow, stars))
        .Field(HT_MEMBER(PomvaleRateUsWindow, rateButton))
        .Field(HT_MEMBER(PomvaleRateUsWindow, closeButton))
        .Field(HT_MEMBER(PomvaleRateUsWindow, hintText));
}

}  // namespace Pomvale
