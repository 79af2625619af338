#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/ObjectStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "engine/tween/TweenRunner.h"

namespace {

// Each facility's current service follows the current runtime: a runtime made while another runs
// puts its own in place, and when it ends the other's are current again.
TEST(RuntimeNestingTest, EveryFacilityFollowsTheCurrentRuntime) {
    struct Row {
        std::string facility;
        std::function<const void*()> current;
    };
    const std::vector<Row> rows = {
        {"objects", [] { return static_cast<const void*>(Engine::ObjectStore::CurrentOrNull()); }},
        {"systems", [] { return static_cast<const void*>(Engine::FrameSystems::CurrentOrNull()); }},
        {"platform", [] { return static_cast<const void*>(Engine::PlatformState::CurrentOrNull()); }},
        {"physics", [] { return static_cast<const void*>(Engine::PhysicsWorld::CurrentOrNull()); }},
        {"scenes", [] { return static_cast<const void*>(Engine::SceneService::CurrentOrNull()); }},
        {"resources", [] { return static_cast<const void*>(Engine::ResourceService::CurrentOrNull()); }},
        {"tweens", [] { return static_cast<const void*>(Engine::TweenRunner::CurrentOrNull()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.facility);
        ASSERT_EQ(row.current(), nullptr);
        auto outer = std::make_unique<Engine::Runtime>();
        const void* outerService = row.current();
        ASSERT_NE(outerService, nullptr);
        {
            Engine::Runtime inner;
            EXPECT_NE(row.current(), nullptr);
            EXPECT_NE(row.current(), outerService);
        }
        EXPECT_EQ(row.current(), outerService);
        outer.reset();
        EXPECT_EQ(row.current(), nullptr);
    }
}

// The facades read the current runtime's own services.
TEST(RuntimeNestingTest, CurrentServicesAreTheCurrentRuntimes) {
    Engine::Runtime outer;
    Engine::Runtime inner;
    EXPECT_EQ(&Engine::ObjectStore::Current(), &inner.objects());
    EXPECT_EQ(&Engine::PhysicsWorld::Current(), &inner.physics());
    EXPECT_EQ(&Engine::SceneService::Current(), &inner.scenes());
    EXPECT_EQ(&Engine::ResourceService::Current(), &inner.resources());
    EXPECT_EQ(&Engine::TweenRunner::Current(), &inner.tweens());
    const Engine::PlatformState& platform = Engine::PlatformState::Current();
    EXPECT_EQ(platform.input, &inner.input());
    EXPECT_EQ(platform.screen, &inner.screen());
    EXPECT_EQ(platform.application, &inner.application());
    EXPECT_EQ(platform.prefs, &inner.prefs());
    EXPECT_EQ(platform.clipboard, &inner.clipboard());
}

// Without a runtime the facilities say so, as the runtime does.
TEST(RuntimeNestingTest, NoRuntimeIsAnError) {
    EXPECT_THROW(static_cast<void>(Engine::ObjectStore::Current()), Engine::EngineError);
    EXPECT_THROW(static_cast<void>(Engine::PlatformState::Current()), Engine::EngineError);
    EXPECT_THROW(static_cast<void>(Engine::PhysicsWorld::Current()), Engine::EngineError);
}

}  // namespace
