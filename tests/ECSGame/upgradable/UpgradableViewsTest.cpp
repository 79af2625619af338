/*
 * Runs the upgrade, unlock and best-upgrade views inside a small engine scene and checks what a
 * player would see and what a click does. Small subclasses supply what the views ask for: which
 * entity and controller to show, or which entities are on offer. The fixture's test controllers
 * hold prices and limits as plain fields that a test sets directly. A test builds its object
 * inactive, wires the view's fields, activates it, then steps a frame before reading labels,
 * parents and button state. Clicks go through the button's onClick, and their effect is read back
 * from the entity, the money or a recorded list.
 */
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/levels/MetaGameTestTypes.h"
#include "ECSGame/upgradable/CountUpgradableView.h"
#include "ECSGame/upgradable/QualityUpgradableView.h"
#include "ECSGame/upgradable/UnlockView.h"
#include "ECSGame/upgradable/UpgradeBestAvailableButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace MetaGame {
namespace {

using Upgradable::CountUpgradable;
using Upgradable::Locked;
using Upgradable::QualityUpgradable;
namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

// Makes a view testable by answering entity() and controller() from public fields instead of a
// real screen. Both fields must be set before the object is activated and stepped, since until
// then the controller is null and the entity is a default one.
template <class Base, class C>
class ShownView final : public Base {
public:
    Engine::Entity shown;
    C* shownController = nullptr;
    [[nodiscard]] Engine::Entity entity() const override { return shown; }
    [[nodiscard]] C* controller() const override { return shownController; }
};
using CountView = ShownView<Upgradable::CountUpgradableView, Upgradable::CountUpgradableController>;
using QualityView = ShownView<Upgradable::QualityUpgradableView, Upgradable::QualityUpgradableController>;
using LockView = ShownView<Upgradable::UnlockView, Upgradable::UnlockController>;

// Replaces both ends of the best-upgrade choice: the offers come from a map the test fills, and a
// press is only recorded. The choice between the offers stays in the base class, which is what the
// test exercises.
class BestButton final : public Upgradable::UpgradeBestAvailableButton {
public:
    std::map<const Upgradable::UpgradableController*, std::vector<Engine::Entity>> offered;
    using Press = std::pair<const Upgradable::UpgradableController*, Engine::Entity>;
    std::vector<Press> pressed;
    [[nodiscard]] std::vector<Engine::Entity> GetAvailableEntities(Upgradable::UpgradableController& c) override {
        // operator[] adds an empty list for a controller the test gave no offers, so such a
        // controller simply has nothing available.
        return offered[&c];
    }
    // Stores the pointer without using it, because a press with nothing to upgrade arrives with a
    // null controller.
    void OnUpgradePressed(Upgradable::UpgradableController* c, Engine::Entity e) override {
        pressed.emplace_back(c, e);
    }
};

class UpgradableViewsTest : public MetaGameFixture {
protected:
    UpgradableViewsTest() {
        // Set before MakeRoot, so that the money controller created with the root starts from 100.
        // The affordability checks below are all measured against that amount.
        TestMoneyController::startMoney = 100.0;
        root = &MakeRoot();
        count = root->Get<TestCountController>();
        quality = root->Get<TestQualityController>();
        unlock = root->Get<TestUnlockController>();
    }
    // Puts the component on a new child object of its own, so that each label or button can sit
    // under the view like a real widget.
    template <class T>
    T& Add(Engine::GameObject& parent, const char* name) {
        return Engine::GameObject::Create(name, &parent.transform()).AddComponent<T>();
    }
    Engine::GameObject& Holder(Engine::GameObject& parent, const char* name) {
        return Engine::GameObject::Create(name, &parent.transform());
    }

    MetaRoot* root = nullptr;
    TestCountController* count = nullptr;
    TestQualityController* quality = nullptr;
    TestUnlockController* unlock = nullptr;
};

TEST_F(UpgradableViewsTest, TheCountViewShowsCountMaximumAndMoney) {
    Engine::GameObject& object = Engine::GameObject::Create("CountView");
    // Kept inactive until the fields below are wired, so that nothing run on activation meets a
    // half-filled view.
    object.SetActive(false);
    auto& view = object.AddComponent<CountView>();
    auto& countLabel = Add<Engine::Label>(object, "Count");
    auto& priceLabel = Add<Engine::Label>(object, "Price");
    auto& button = Add<Engine::Button>(object, "Upgrade");
    Engine::GameObject& maxParent = Holder(object, "Max");
    Engine::GameObject& notMaxParent = Holder(object, "NotMax");
    Engine::GameObject& noMoneyParent = Holder(object, "NoMoney");
    Engine::GameObject& availableParent = Holder(object, "Available");
    view.count = &countLabel;
    view.price = &priceLabel;
    view.upgradeButton = &button;
    view.maxCountParent = &maxParent;
    view.notMaxCountParent = &notMaxParent;
    view.noMoneyParent = &noMoneyParent;
    view.availableParent = &availableParent;
    view.shown = ECSUtils::CreateEntity(CountUpgradable{2});
    view.shownController = count;
    object.SetActive(true);

    struct Case {
        int maxCount;
        double price;
        const char* countText;
        bool max;
        bool noMoney;
        bool available;
    };
    // The entity has a count of 2 and the money is 100. At a maximum of 2 the entity is full, so
    // neither the no-money nor the available parent shows, although 50 is affordable. A maximum of
    // -1 means no limit, and the label drops the "/max" part. A price of 100 equals the money and
    // still counts as affordable. That case must stay last: the price label and the purchase after
    // the loop rely on it.
    const Case cases[] = {{3, 50.0, "2/3", false, false, true},
                          {2, 50.0, "2/2", true, false, false},
                          {-1, 150.0, "2", false, true, false},
                          {-1, 100.0, "2", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countText);
        count->maxCount = c.maxCount;
        // Prices are keyed by the entity's index. Only the controller's values change between
        // cases, not the entity, and one frame must be enough for the view to follow.
        count->prices[view.shown.index] = c.price;
        engine.StepFrame();
        EXPECT_EQ(countLabel.text, c.countText);
        EXPECT_EQ(maxParent.activeSelf(), c.max);
        EXPECT_EQ(notMaxParent.activeSelf(), !c.max);
        EXPECT_EQ(noMoneyParent.activeSelf(), c.noMoney);
        EXPECT_EQ(availableParent.activeSelf(), c.available);
        EXPECT_EQ(button.interactable, c.available);
    }
    EXPECT_EQ(priceLabel.text, "$100");

    // Buys at the last case's price: the count goes from 2 to 3 and the money from 100 to 0.
    button.onClick.Invoke();
    EXPECT_EQ(Upgradable::CountUpgradableController::GetCount(view.shown), 3);
    EXPECT_EQ(root->money->amount(), 0.0);
}

TEST_F(UpgradableViewsTest, TheQualityViewShowsStepsLevelsAndTotals) {
    Engine::GameObject& object = Engine::GameObject::Create("QualityView");
    object.SetActive(false);
    auto& view = object.AddComponent<QualityView>();
    auto& slider = Add<Engine::Slider>(object, "Progress");
    auto& levelLabel = Add<Engine::Label>(object, "Level");
    auto& qualityLabel = Add<Engine::Label>(object, "Quality");
    auto& totalLabel = Add<Engine::Label>(object, "Total");
    Engine::GameObject& maxParent = Holder(object, "Max");
    Engine::GameObject& enoughParent = Holder(object, "Enough");
    view.levelProgressSlider = &slider;
    view.level = &levelLabel;
    view.quality = &qualityLabel;
    view.totalQuality = &totalLabel;
    view.maxLevelParent = &maxParent;
    view.enoughMoneyParent = &enoughParent;
    view.levelShownWithMax = true;
    // One step into level 4. With 4 steps per level the slider shows 1/4 = 0.25, and the total is
    // 4 * 4 + 1 = 17 out of 5 * 4 = 20.
    view.shown = ECSUtils::CreateEntity(QualityUpgradable{1, 4});
    view.shownController = quality;
    object.SetActive(true);

    quality->perLevel = 4;
    quality->maxLevel = 5;
    quality->prices[view.shown.index] = 120.0;
    engine.StepFrame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(levelLabel.text, "4/5");
    EXPECT_EQ(qualityLabel.text, "1/4");
    EXPECT_EQ(totalLabel.text, "17/20");
    EXPECT_FALSE(maxParent.activeSelf());
    // The price of 120 is above the 100 of money.
    EXPECT_FALSE(enoughParent.activeSelf());

    quality->maxLevel = -1;
    // With no maximum the total is 9 * 4 + 0 = 36, shown without a limit even though
    // levelShownWithMax is still on.
    ECSUtils::SetComponentData(view.shown, QualityUpgradable{0, 9});
    engine.StepFrame();
    EXPECT_EQ(levelLabel.text, "9") << "no maximum: the level alone";
    EXPECT_EQ(totalLabel.text, "36");
}

TEST_F(UpgradableViewsTest, TheUnlockViewRedrawsOnChangesAndUnlocks) {
    Engine::GameObject& object = Engine::GameObject::Create("UnlockView");
    object.SetActive(false);
    auto& view = object.AddComponent<LockView>();
    auto& button = Add<Engine::Button>(object, "Unlock");
    Engine::GameObject& lockedParent = Holder(object, "Locked");
    Engine::GameObject& unlockedParent = Holder(object, "Unlocked");
    Engine::GameObject& notAvailableParent = Holder(object, "NotAvailable");
    view.unlockButton = &button;
    view.lockedParent = &lockedParent;
    view.unlockedParent = &unlockedParent;
    view.notAvailableParent = &notAvailableParent;
    view.shown = ECSUtils::CreateEntity(CountUpgradable{}, Locked{});
    view.shownController = unlock;
    // Three times the starting money, so the entity begins locked and out of reach.
    unlock->prices[view.shown.index] = 300.0;
    object.SetActive(true);
    engine.StepFrame();
    EXPECT_TRUE(lockedParent.activeSelf());
    EXPECT_FALSE(unlockedParent.activeSelf());
    EXPECT_TRUE(notAvailableParent.activeSelf());
    EXPECT_FALSE(button.interactable);

    button.onClick.Invoke();
    EXPECT_TRUE(Upgradable::LockedEntityUtils::IsLocked(view.shown)) << "not available: nothing happens";

    // Exactly the price, which is enough, and the unlock then leaves 0.
    root->money->SetStartMoney(300.0);
    engine.StepFrame();
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(notAvailableParent.activeSelf());
    button.onClick.Invoke();
    // The parents are compared after another frame, which lets the view redraw for the removed
    // lock.
    engine.StepFrame();
    EXPECT_FALSE(Upgradable::LockedEntityUtils::IsLocked(view.shown));
    EXPECT_FALSE(lockedParent.activeSelf());
    EXPECT_TRUE(unlockedParent.activeSelf());
    EXPECT_EQ(root->money->amount(), 0.0);
}

TEST_F(UpgradableViewsTest, TheBestUpgradeButtonPicksTheMostExpensiveAffordableOne) {
    Engine::GameObject& object = Engine::GameObject::Create("Best");
    object.SetActive(false);
    auto& best = object.AddComponent<BestButton>();
    auto& button = Add<Engine::Button>(object, "Activate");
    Engine::GameObject& availableParent = Holder(object, "Available");
    Engine::GameObject& unavailableParent = Holder(object, "Unavailable");
    best.activateBtn = &button;
    best.availableParent = &availableParent;
    best.unavailableParent = &unavailableParent;
    object.SetActive(true);

    const Engine::Entity free = ECSUtils::CreateEntity(CountUpgradable{});
    const Engine::Entity unpriced = ECSUtils::CreateEntity(CountUpgradable{});
    const Engine::Entity cheap = ECSUtils::CreateEntity(CountUpgradable{});
    const Engine::Entity dear = ECSUtils::CreateEntity(QualityUpgradable{});
    const Engine::Entity tie = ECSUtils::CreateEntity(QualityUpgradable{});
    const Engine::Entity tooDear = ECSUtils::CreateEntity(QualityUpgradable{});
    // "unpriced" is left out of the map on purpose, to cover an entity with no price entry beside
    // one priced at 0.
    count->prices = {{free.index, 0.0}, {cheap.index, 20.0}};
    quality->prices = {{dear.index, 80.0}, {tie.index, 80.0}, {tooDear.index, 150.0}};

    // Nothing affordable with a price above 0: hidden, and a press reaches the subclass with no
    // controller and the null entity.
    best.offered[count] = {free, unpriced};
    engine.StepFrame();
    EXPECT_FALSE(availableParent.activeSelf());
    EXPECT_TRUE(unavailableParent.activeSelf());
    EXPECT_EQ(best.lastShownTime, -1.0f);
    button.onClick.Invoke();
    EXPECT_EQ(best.pressed, std::vector<BestButton::Press>{BestButton::Press(nullptr, Engine::Entity::Null())});
    best.pressed.clear();

    best.offered[count] = {free, unpriced, cheap};
    best.offered[quality] = {tooDear, dear, tie};
    // With 100 of money, tooDear at 150 is out, and 80 beats cheap at 20. Both dear and tie cost
    // 80, so the order of the list decides.
    const auto what = best.GetWhatToUpgrade();
    EXPECT_EQ(what.controller, quality);
    EXPECT_EQ(what.entity, dear) << "the first found wins a tie";
    // The button was hidden until now, and a hidden one must notice new offers in the very next
    // frame.
    engine.StepFrame();
    EXPECT_TRUE(availableParent.activeSelf());
    button.onClick.Invoke();
    EXPECT_EQ(best.pressed, std::vector<BestButton::Press>{BestButton::Press(quality, dear)});

    // A shown button re-checks only once per interval.
    best.offered.clear();
    engine.StepFrame();
    EXPECT_TRUE(availableParent.activeSelf());
    // Long enough to pass the interval, so the now empty offers are read and the button hides.
    engine.StepSeconds(1.1f);
    EXPECT_FALSE(availableParent.activeSelf());
}

}  // namespace
}  // namespace MetaGame
