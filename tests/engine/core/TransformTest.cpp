/*
 * Checks how transforms combine along a parent chain, and what a change of parent or sibling order
 * does to position, order, lookup and activity. Each test starts its own EngineFixture before it
 * makes objects, then builds a small hierarchy of named objects. World values are derived from the
 * local ones, so the tests set local values and read world ones back.
 */
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

using TestSupport::ExpectNear;

TEST(Transform, WorldValuesFollowTheParentChain) {
    TestSupport::EngineFixture engine;
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("child", &parent.transform());
    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and moves by 10 to (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y takes forward (z) to right (x) in a left-handed, y-up frame.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});
}

TEST(Transform, SetParentKeepsWorldValuesOrLocalValues) {
    TestSupport::EngineFixture engine;
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    GameObject& a = GameObject::Create("a");
    a.transform().SetLocalPosition({1, 1, 1});
    // Keeping the world place under a parent at x = 5 takes a local position of (-4, 1, 1).
    a.transform().SetParent(&parent.transform(), true);
    ExpectNear(a.transform().position(), {1, 1, 1});
    GameObject& b = GameObject::Create("b");
    b.transform().SetLocalPosition({1, 1, 1});
    // Here the local (1, 1, 1) is kept instead, so the world x becomes 5 + 1 = 6.
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().position(), {6, 1, 1});
    EXPECT_EQ(parent.transform().childCount(), 2);
    EXPECT_EQ(&parent.transform().GetChild(1), &b.transform());
    // The object a already stands below parent, so this would close a cycle.
    EXPECT_THROW(parent.transform().SetParent(&a.transform()), Engine::EngineError);
}

TEST(Transform, SiblingOrderAndPathLookup) {
    TestSupport::EngineFixture engine;
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject::Create("leaf", &b.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(b.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, 1 of two children.
    a.transform().SetSiblingIndex(99);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    ASSERT_NE(root.transform().Find("b/leaf"), nullptr);
    EXPECT_EQ(root.transform().Find("b/missing"), nullptr);
}

TEST(Transform, MovingUnderAnInactiveParentDeactivates) {
    TestSupport::EngineFixture engine;
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject& object = GameObject::Create("object");
    object.transform().SetParent(&hidden.transform());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FALSE(object.activeInHierarchy());
    // Its own flag stayed true throughout, so leaving the hidden parent is enough to make it
    // active again.
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.activeInHierarchy());
}

}  // namespace
