/*
 * The tree depot hangs each new fruit at one of its points, in rotation, and lets it grow to full
 * size. The tests build a tree with a chosen number of points, call CreateFruit and read a fruit's
 * place from its height. A tree without points and the pace of a transfer to another depot are
 * checked as well.
 */
#include "kit/depots/TreeDepot.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::ResourceType;
using HcUtils::TreeDepot;
using KitTests::KitFixture;
using KitTests::MakeVariant;
using testing::HasSubstr;

// Away from the world origin, so that a fruit hung at the depot (x = 10) can be told from one left
// at x = 0.
constexpr Engine::Vector3 treeAt{10.0f, 0.0f, 0.0f};

// A tree whose fruit points are the depot's own children: point i at height i + 1.
TreeDepot& MakeTree(int points) {
    return MakeVariant<TreeDepot>("Tree", treeAt, 0, 15, [points](TreeDepot& tree) {
        // A kind whose test unit reports its own kind.
        tree.resourceType = ResourceType::Coin;
        tree.positionsTransform = &tree.transform();
        // Heights start at 1, so no point lies at the depot's own height; a fruit hung at the
        // depot itself would read as point -1.
        for (int i = 0; i < points; ++i) {
            Engine::GameObject& point = Engine::GameObject::Create("Point" + std::to_string(i), &tree.transform());
            point.transform().SetLocalPosition({0.0f, static_cast<float>(i + 1), 0.0f});
        }
    });
}

// Point n is at height n + 1, so a fruit's height tells its point.
int PointOf(HcUtils::IResource& fruit) { return static_cast<int>(fruit.Transform().position().y) - 1; }

TEST(TreeDepot, FruitsOneToFiveHangAtPointsOneTwoThreeZeroOneOfFour) {
    KitFixture kit;
    TreeDepot& tree = MakeTree(4);
    EXPECT_EQ(tree._positionsCount, 4);
    // The points are hidden; the depot itself is not a point and stays on.
    for (const auto& point : tree._fruitPositions) EXPECT_FALSE(point->gameObject().activeSelf());
    EXPECT_TRUE(tree.gameObject().activeInHierarchy());
    std::vector<int> points;
    for (int i = 0; i < 5; ++i) {
        tree.CreateFruit();
        // GetNextResource gives the newest fruit, the one just created. The count after adding,
        // modulo the number of points, picks the place: fruit 1 gives 1 % 4 = 1, fruit 4 gives 0
        // and fruit 5 gives 1 again.
        points.push_back(PointOf(*tree.GetNextResource()));
    }
    EXPECT_THAT(points, testing::ElementsAre(1, 2, 3, 0, 1));
    EXPECT_EQ(tree.Amount(), 5);
    for (const auto& fruit : tree.stack) EXPECT_EQ(fruit->Type(), ResourceType::Coin);
}

TEST(TreeDepot, NewFruitGrowsFromNothingToItsFullSizeInHalfASecond) {
    KitFixture kit;
    TreeDepot& tree = MakeTree(2);
    tree.CreateFruit();
    Engine::Transform& fruit = tree.GetNextResource()->Transform();
    EXPECT_EQ(fruit.localScale().x, 0.0f);
    kit.Step(8);   // 0.25 s
    EXPECT_GT(fruit.localScale().x, 0.0f);
    EXPECT_LT(fruit.localScale().x, 1.0f);
    kit.Step(8);
    EXPECT_FLOAT_EQ(fruit.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(fruit.localScale().y, 1.0f);
}

TEST(TreeDepot, WithoutFruitPointsFruitHangsAtTheDepotAndTheFaultIsLoggedOnce) {
    KitFixture kit;
    // Capturing starts before the depot is made, so a fault logged during its creation counts too.
    TestSupport::LogCapture log;
    auto& tree =
        MakeVariant<TreeDepot>("Bare", treeAt, 0, 15, [](TreeDepot& t) { t.resourceType = ResourceType::Lemon; });
    tree.CreateFruit();
    tree.CreateFruit();
    EXPECT_EQ(tree.Amount(), 2);
    for (const auto& fruit : tree.stack) EXPECT_EQ(fruit->Transform().position().x, treeAt.x);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("TreeDepot"));
}

TEST(TreeDepot, SendsOneFruitEveryTenthOfASecond) {
    KitFixture kit;
    TreeDepot& tree = MakeTree(3);
    for (int i = 0; i < 3; ++i) tree.CreateFruit();
    auto& basket = MakeVariant<KitTests::RecordingDepot>("Basket", {0.0f, 0.0f, 0.0f}, 0, 10);
    const auto pair = tree.Transfer(basket, ResourceType::Default);
    ASSERT_NE(pair, nullptr);
    // The first fruit leaves inside Transfer, before any frame has run.
    EXPECT_EQ(tree.Amount(), 2);
    ASSERT_TRUE(kit.StepUntil([&] { return tree.Amount() == 1; }));
    // No frame was stepped before the transfer, so Now() is the time since it began. With frames
    // of 1/32 s the first one past 0.1 s ends at 0.125 s, within the limit of 0.1625 s.
    EXPECT_GE(kit.Now(), 0.1f);
    EXPECT_LT(kit.Now(), 0.1f + 2 * KitFixture::frame);
    ASSERT_TRUE(kit.StepUntil([&] { return !pair->Active(); }));
    EXPECT_EQ(basket.Amount(), 3);
}

}  // namespace
