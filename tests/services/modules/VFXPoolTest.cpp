/*
 * Checks a pool of visual effects that copies a template, hands idle copies out through Show() and
 * takes them back when their duration has passed. MakePool builds a ready pool, and the tests then
 * step frames by hand, so idleCount() can be predicted from frame count, frame length and time
 * scale.
 */
#include "services/modules/VFXPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using HalvernTools::VFX::VFXPool;
using HalvernTools::VFX::VFXView;

class VFXPoolTest : public ::testing::Test {
protected:
    VFXPool& MakePool(int initialCount, float duration) {
        GameObject& effect = GameObject::Create("Sparkle");
        effect.SetActive(false);
        effect.AddComponent<VFXView>().duration = duration;
        GameObject& object = GameObject::Create("Pool");
        // The pool object stays inactive while its fields are set, because switching it on makes
        // the initial copies from effectTemplate and initialCount.
        object.SetActive(false);
        auto& pool = object.AddComponent<VFXPool>();
        pool.effectTemplate = effect.GetComponent<VFXView>();
        pool.initialCount = initialCount;
        object.SetActive(true);
        return pool;
    }
    ServicesTests::DeviceFixture fixture;
};

TEST_F(VFXPoolTest, MakesItsInitialCopiesInactiveUnderItself) {
    VFXPool& pool = MakePool(3, 1.0f);
    EXPECT_EQ(pool.idleCount(), 3u);
    const auto copies = pool.gameObject().GetComponentsInChildren<VFXView>(true);
    ASSERT_EQ(copies.size(), 3u);
    for (const VFXView* copy : copies) EXPECT_FALSE(copy->gameObject().activeSelf());
}

TEST_F(VFXPoolTest, ShownEffectsReturnAfterTheirDurationOfGameTime) {
    VFXPool& pool = MakePool(2, 0.5f);
    VFXView* first = pool.Show(Vector3{1.0f, 2.0f, 3.0f});
    VFXView* second = pool.Show(Vector3{4.0f, 5.0f, 6.0f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.idleCount(), 0u);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(first->pool.Get(), &pool);

    // Paused game time holds them.
    Engine::Time::SetTimeScale(0.0f);
    // 60 frames of 0.1 s would be 6 s, far beyond the 0.5 s duration, but at time scale 0 no game
    // time passes.
    fixture.engine.StepFrames(60, 0.1f);
    EXPECT_TRUE(first->gameObject().activeSelf());
    Engine::Time::SetTimeScale(1.0f);
    // Four frames give 0.4 s, still short of 0.5 s; two more give 0.6 s. Stopping at exactly 0.5 s
    // would make the result hang on float rounding.
    fixture.engine.StepFrames(4, 0.1f);
    EXPECT_TRUE(first->gameObject().activeSelf());
    fixture.engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(pool.idleCount(), 2u);

    // The oldest idle effect comes out first.
    EXPECT_EQ(pool.Show(Vector3{}), first);
}

TEST_F(VFXPoolTest, AnEmptyQueueGrowsThePoolByOne) {
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    VFXPool& pool = MakePool(1, 1.0f);
    pool.Show(Vector3{});
    EXPECT_EQ(pool.idleCount(), 0u);
    VFXView* extra = pool.Show(Vector3{});
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.gameObject().GetComponentsInChildren<VFXView>(true).size(), 2u);
    // Two frames of 0.6 s pass the 1 s duration, and the extra copy joins the idle ones instead of
    // being discarded.
    fixture.engine.StepFrames(2, 0.6f);
    EXPECT_EQ(pool.idleCount(), 2u);
}

TEST_F(VFXPoolTest, APoolWithoutTemplateSaysSo) {
    // Capturing starts before the component is added, so errors from its creation count as well as
    // those from Show().
    TestSupport::LogCapture log;
    auto& pool = GameObject::Create("Empty").AddComponent<VFXPool>();
    EXPECT_EQ(pool.idleCount(), 0u);
    EXPECT_EQ(pool.Show(Vector3{}), nullptr);
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
