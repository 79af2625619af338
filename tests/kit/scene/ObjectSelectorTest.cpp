/*
 * Checks which child object a selector leaves active once its own object wakes, for fixed and for
 * negative indices. The fixture builds a fresh picker for each case; the tests then read the
 * selector's index, which by then holds the entry it chose, together with the active flags of its
 * objects.
 */
#include "kit/scene/ObjectSelector.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using HcUtils::ObjectSelector;

class ObjectSelectorTest : public KitSceneTests::KitSceneTest {
protected:
    ObjectSelector& Make(int count, int index) {
        GameObject& object = GameObject::Create("Picker");
        // The picker stays off while it is filled: a component on an active object wakes as soon
        // as it is added, which here would be before index and objects are set. Switching the
        // object on at the end lets it choose.
        object.SetActive(false);
        ObjectSelector& selector = object.AddComponent<ObjectSelector>();
        selector.index = index;
        for (int i = 0; i < count; ++i)
            selector.objects.emplace_back(&GameObject::Create("Choice", &object.transform()));
        object.SetActive(true);
        return selector;
    }
    static std::vector<bool> Shown(const ObjectSelector& selector) {
        std::vector<bool> shown;
        for (const auto& object : selector.objects) shown.push_back(object->activeSelf());
        return shown;
    }
};

// Faults caught: an index past the list not wrapped (5 of 3 shows the third), other objects left
// on, a picker without objects failing (a division by zero).
TEST_F(ObjectSelectorTest, ShowsTheObjectAtTheIndexModuloTheCount) {
    struct Case {
        int count;
        int index;
        int picked;
        std::vector<bool> shown;
    };
    // With 3 objects, index 5 becomes 5 % 3 = 2. Without objects there is nothing to wrap by, so
    // the index keeps its value, even a negative one.
    const Case cases[] = {{3, 5, 2, {false, false, true}},
                          {3, 1, 1, {false, true, false}},
                          {3, 3, 0, {true, false, false}},
                          {1, 0, 0, {true}},
                          {0, 5, 5, {}},
                          {0, -1, -1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " objects, index " << c.index);
        const ObjectSelector& selector = Make(c.count, c.index);
        EXPECT_EQ(selector.index, c.picked);
        EXPECT_EQ(Shown(selector), c.shown);
    }
}

// Faults caught: the random pick leaving out the last object (an exclusive maximum) or going past it.
TEST_F(ObjectSelectorTest, ANegativeIndexPicksAnyObjectAtRandom) {
    std::set<int> picked;
    for (int i = 0; i < 60; ++i) {
        const ObjectSelector& selector = Make(3, -1);
        // These stop the test on failure because the index is used as a subscript below.
        ASSERT_GE(selector.index, 0);
        ASSERT_LT(selector.index, 3);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(selector.index)] = true;
        EXPECT_EQ(Shown(selector), expected);
        picked.insert(selector.index);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

}  // namespace
