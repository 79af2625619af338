/*
 * Serves three fixed tables: components, buffer elements and the enumerations their fields refer
 * to. Each table is built on the first call of its function and returned by reference from then
 * on, so callers share one read-only copy. The tables are tied together by name: a field tag that
 * does not begin with "System." is the name of an entry in GameEnums, as "Pomvale.PlantType" in
 * PlantData is. A new enumeration field therefore needs its enumeration listed there too, and a
 * rename must be made in both places.
 */
#include "support/SavedGameSchema.h"

namespace TestSupport {

// The saved types of the game, in registry order, with their fields (type tag, name).
const std::vector<SavedType>& GameComponents() {
    // Order is part of the data, so a new type goes at its place in the registry order, not simply
    // at the end. In an entry the outer braces are the field list and each inner pair is one
    // field: InventoryStock has one, SimpleDepotData three. Names are kept letter for letter, so
    // "Amount" and "amount" are different fields, and a plus sign joins a nested type to its
    // owner, as in "Level+State".
    static const std::vector<SavedType> types = {
        {"Pomvale.PlayerCharacterData", {{"System.Boolean", "_"}}},
        {"Pomvale.HasCan", {{"System.Boolean", "_"}}},
        {"Pomvale.HasBasket", {{"System.Boolean", "_"}}},
        {"Pomvale.UnpaidIncome", {{"System.Int64", "money"}}},
        {"Pomvale.InventoryStock", {{"System.Int32", "count"}}},
        {"Pomvale.AppleSeedStock", {{"System.Boolean", "active"}}},
        {"Pomvale.LemonSeedStock", {{"System.Boolean", "active"}}},
        {"Pomvale.CherrySeedStock", {{"System.Boolean", "active"}}},
        {"Pomvale.SeedStoreStock", {{"System.Boolean", "_"}}},
        {"Pomvale.PlantData",
         {{"System.Int32", "id"},
          {"System.Int32", "slotId"},
          {"Pomvale.PlantType", "type"},
          {"System.Int32", "level"},
          {"System.Single", "growProgress"}}},
        {"Pomvale.Plants", {{"System.Int32", "count"}}},
        {"Pomvale.TutorialPlant", {{"System.Boolean", "_"}}},
        {"Pomvale.PlantSlots", {{"System.Int32", "count"}}},
        {"Pomvale.PlantSlotData",
         {{"System.Int32", "id"},
          {"Pomvale.PlantSlotPhase", "phase"},
          {"System.Int32", "plantId"},
          {"System.Int32", "waterAmount"}}},
        {"Pomvale.SimpleDepotData",
         {{"HcUtils.ResourceType", "type"}, {"System.Int32", "Amount"}, {"System.Int32", "Capacity"}}},
        {"Pomvale.WellData", {{"System.Int64", "lastRaiseTime"}}},
        {"Pomvale.RateUsData", {{"System.Int32", "showTimes"}, {"System.Single", "lastShownTime"}}},
        {"HalvernTools.ECSGame.DurableProcess",
         {{"System.Single", "elapsed"},
          {"System.Single", "duration"},
          {"System.Boolean", "paused"},
          {"System.Single", "_speedMinus1"},
          {"System.Boolean", "ticksOffline"}}},
        {"HalvernTools.ECSGame.Id", {{"System.Int64", "id"}}},
        {"HalvernTools.ECSGame.Ids", {{"System.Int64", "maxUsedId"}}},
        {"HalvernTools.ECSGame.GameTimeData",
         {{"System.Int64", "lastOnlineTimestamp"},
          {"System.Single", "totalOnlineTime"},
          {"System.Single", "totalOfflineTime"}}},
        {"HalvernTools.ECSGame.Level",
         {{"HalvernTools.ECSGame.Level+State", "state"}, {"System.Int32", "levelsPlayed"}}},
        {"HalvernTools.ECSGame.MoneySkin", {{"System.Boolean", "_"}}},
        {"HalvernTools.ECSGame.ProgressSkin",
         {{"System.Int32", "percentsProgress"}, {"System.Int32", "skinIndToUnlock"}}},
        {"HalvernTools.ECSGame.SkinsData", {{"System.Int32", "activeSkinInd"}}},
        {"HalvernTools.ECSGame.Upgradable.Locked", {{"System.Boolean", "ignored"}}},
        {"HalvernTools.ECSGame.Upgradable.CountUpgradable", {{"System.Int32", "count"}}},
        {"HalvernTools.ECSGame.Upgradable.QualityUpgradable", {{"System.Int32", "quality"}, {"System.Int32", "level"}}},
        {"HalvernTools.ECSGame.Tutorial.TutorialData", {{"System.Boolean", "ignored"}}},
        {"HalvernTools.ECSGame.Player.IsPlayer", {{"System.Boolean", "ignored"}}},
        {"HalvernTools.ECSGame.Player.Money.IncomeMultiplier", {{"System.Double", "multiplier"}}},
        {"HalvernTools.ECSGame.Player.Money.PlayerMoney",
         {{"System.Double", "amount"}, {"System.Double", "income"}, {"System.Single", "remainingToUpdate"}}},
        {"HalvernTools.ECSGame.Player.Money.MoneySoaking",
         {{"HalvernTools.ECSGame.Player.Money.MoneySoaking+State", "state"},
          {"HalvernTools.ECSGame.Player.Money.CurrencyType", "currency"},
          {"System.Double", "totalIncome"},
          {"System.Int32", "moneyChunksCompleted"},
          {"System.Boolean", "bonus"}}},
        {"HalvernTools.ECSGame.Locations.LocationsData", {{"System.Int32", "currLocationInd"}}},
    };
    // The reference stays valid until static objects are destroyed at exit. fullName is a plain
    // pointer to a literal, so compare it as text, not pointer with pointer.
    return types;
}

const std::vector<SavedType>& GameBuffers() {
    // Entries have the same shape as the components but form a list of their own, so a search
    // through GameComponents does not find them. BasketFruit shares HcUtils.ResourceType with
    // SimpleDepotData, so a rename of that enumeration touches both tables.
    static const std::vector<SavedType> types = {
        {"Pomvale.BasketFruit", {{"HcUtils.ResourceType", "type"}}},
        {"HalvernTools.ECSGame.StringChar", {{"System.Int32", "charInt"}}},
        {"HalvernTools.ECSGame.Skin", {{"System.Boolean", "locked"}}},
        {"HalvernTools.ECSGame.Tutorial.TutorialChapterData",
         {{"System.Int32", "completedCount"}, {"System.Int32", "lastCompletedStep"}}},
    };
    return types;
}

const std::vector<std::pair<const char*, std::vector<std::string>>>& GameEnums() {
    // Each pair holds an enumeration's full name and its value names. No numbers are stored, only
    // positions: in HcUtils.ResourceType "Default" is at index 0, "Water" at 1 and "Coin" at 5,
    // and a name inserted in the middle shifts those after it.
    static const std::vector<std::pair<const char*, std::vector<std::string>>> types = {
        {"HcUtils.ResourceType", {"Default", "Water", "Apple", "Lemon", "Cherry", "Coin"}},
        {"Pomvale.PlantType", {"Default", "AppleTree", "LemonTree", "CherryTree"}},
        {"Pomvale.PlantSlotPhase", {"Empty", "Inactive", "Active", "PlantGrown"}},
        {"HalvernTools.ECSGame.Level+State", {"inMenu", "playing", "win", "lose"}},
        {"HalvernTools.ECSGame.Player.Money.CurrencyType", {"Soft", "Hard"}},
        {"HalvernTools.ECSGame.Player.Money.MoneySoaking+State", {"Explosion", "FirstAddingDelay", "AddingMoney"}},
    };
    return types;
}

}  // namespace TestSupport
