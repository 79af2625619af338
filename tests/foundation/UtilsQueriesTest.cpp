/*
 * Covers the read-only helpers for lists and sequences: counting, index checks, safe access and
 * searches. The safe forms answer a bad index or a failed search with a default value, -1 or
 * false, whereas the clamped and bounded forms throw on an empty list because there is no item to
 * give.
 */
#include "foundation/UtilsQueries.h"

#include <cmath>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Errors.h"
#include "support/LogCapture.h"

namespace {

using namespace HalvernTools;

TEST(UtilsQueries, CountsAndIndexChecks) {
    const std::vector<int> list = {10, 20, 30};
    const std::vector<int>* none = nullptr;
    EXPECT_EQ(Utils::CountSafe(none), 0);
    EXPECT_EQ(Utils::CountSafe(&list), 3);
    EXPECT_EQ(Utils::LastInd(list), 2);
    struct Case {
        int ind;
        bool valid;
        int clamped;
    };
    // Each row runs through four helpers. An index of 3 is invalid for three items, clamps to 2,
    // and gives 0 from the safe access; the list holds no 0, so that default can't be taken for an
    // item.
    const Case cases[] = {{-1, false, 0}, {0, true, 0}, {2, true, 2}, {3, false, 2}, {100, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ind);
        EXPECT_EQ(Utils::IndIsValid(list, c.ind), c.valid);
        EXPECT_EQ(Utils::ClampInd(list, c.ind), c.clamped);
        EXPECT_EQ(Utils::ClampedInd(list, c.ind), list[static_cast<std::size_t>(c.clamped)]);
        EXPECT_EQ(Utils::GetElementSafe(list, c.ind), c.valid ? list[static_cast<std::size_t>(c.ind)] : 0);
    }
    // The lower bound is tested first: an empty list gives 0 for a negative index, -1 otherwise.
    const std::vector<int> empty;
    EXPECT_EQ(Utils::ClampInd(empty, -3), 0);
    EXPECT_EQ(Utils::ClampInd(empty, 2), -1);
    // With no items a clamped index still points nowhere, so clamping can't prevent the error.
    EXPECT_THROW(static_cast<void>(Utils::ClampedInd(empty, 0)), IndexOutOfRangeError);
    EXPECT_THROW(static_cast<void>(Utils::GetElementBounded(empty, 0)), IndexOutOfRangeError);
}

TEST(UtilsQueries, DebugIndIsValidLogsTheBadIndex) {
    const std::vector<int> list = {1, 2};
    // The capture has to exist before the calls whose messages it collects. A valid index must log
    // no error, and an invalid one logs exactly one with the count and the index.
    TestSupport::LogCapture log;
    EXPECT_TRUE(Utils::DebugIndIsValid(list, 1));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(Utils::DebugIndIsValid(list, 5));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"ind is invalid, count = 2, ind = 5"});
}

// A std::list has no index access, so the helpers must reach an item by walking. The "b" at 1 and
// 3 separates the first match from the last, and index 4 is one past the end.
TEST(UtilsQueries, SequenceWalks) {
    const std::list<std::string> sequence = {"a", "b", "c", "b"};
    EXPECT_EQ(Utils::GetElementSafeExpensive(sequence, 2), "c");
    EXPECT_EQ(Utils::GetElementSafeExpensive(sequence, 4), "");
    EXPECT_EQ(Utils::GetElementSafeExpensive(sequence, -1), "");
    EXPECT_EQ(Utils::IndexOfExpensive(sequence, std::string("b")), 1);
    EXPECT_EQ(Utils::IndexOf(std::vector<int>{4, 5, 5}, 5), 1);
    EXPECT_EQ(Utils::IndexOf(std::vector<int>{4, 5, 5}, 6), -1);
    const auto isB = [](const std::string& s) { return s == "b"; };
    EXPECT_EQ(Utils::Find(sequence, isB), "b");
    EXPECT_EQ(Utils::Find(sequence, [](const std::string& s) { return s == "z"; }), "");
    EXPECT_EQ(Utils::FindIndex(sequence, isB), 1);
    EXPECT_EQ(Utils::FindLastIndex(sequence, isB), 3);
    EXPECT_EQ(Utils::FindLastIndex(sequence, [](const std::string&) { return false; }), -1);
}

// Two matches count as a failure just like none, so the default 0 comes back although a 2 was
// found.
TEST(UtilsQueries, FindOnlyOneStopsAtTheSecondMatch) {
    const std::vector<int> items = {1, 2, 2, 3};
    EXPECT_EQ(Utils::FindOnlyOne(std::vector<int>{1, 2, 2}, [](int x) { return x == 2; }), 0);
    EXPECT_EQ(Utils::FindOnlyOne(std::vector<int>{1, 2, 2}, [](int x) { return x == 1; }), 1);
    int calls = 0;
    EXPECT_EQ(Utils::FindOnlyOne(items,
                                 [&calls](int x) {
                                     ++calls;
                                     return x == 2;
                                 }),
              0);
    // The calls see 1, 2 and 2. The second match settles the answer, so the 3 is never tested.
    EXPECT_EQ(calls, 3);
    int found = -1;
    EXPECT_TRUE(Utils::TryGetValue(
        items, [](int x) { return x > 1; }, found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(Utils::TryGetValue(
        items, [](int x) { return x > 5; }, found));
    // A failed search overwrites the 2 from the call before with the default, so callers can't
    // rely on an earlier value being kept.
    EXPECT_EQ(found, 0);
}

}  // namespace
