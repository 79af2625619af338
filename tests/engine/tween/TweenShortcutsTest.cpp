#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

// An object at local height 2, scale 1, with an image of alpha 0.5.
struct Target {
    Engine::GameObject& object = Engine::GameObject::Create("Target");
    Engine::Image& image = object.AddComponent<Engine::Image>();
    Target() {
        object.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        image.color = {0.2f, 0.4f, 0.6f, 0.5f};
    }
};

// Each shortcut starts from the value the target has when it is made, leaves the rest of the
// target alone, and ends on `to` after its duration (0.5 s here, 16 frames of 1/32 s).
TEST(TweenShortcuts, MoveOneValueOfTheirTargetFromWhereItIsToTheEnd) {
    struct Case {
        const char* name;
        std::function<Engine::TweenHandle(Target&)> make;
        std::function<float(const Target&)> read;
        float start, end;
        std::function<bool(const Target&)> untouched;
    };
    const Case cases[] = {
        {"local height", [](Target& t) { return Engine::TweenLocalY(t.object.transform(), 5.0f, 0.5f); },
         [](const Target& t) { return t.object.transform().localPosition().y; }, 2.0f, 5.0f,
         [](const Target& t) { return t.object.transform().localPosition().x == 1.0f && t.object.transform().localPosition().z == 3.0f; }},
        {"local scale", [](Target& t) { return Engine::TweenLocalScale(t.object.transform(), {3.0f, 3.0f, 3.0f}, 0.5f); },
         [](const Target& t) { return t.object.transform().localScale().y; }, 1.0f, 3.0f,
         [](const Target& t) { return t.object.transform().localScale().x == t.object.transform().localScale().z; }},
        {"alpha", [](Target& t) { return Engine::TweenAlpha(t.image, 0.0f, 0.5f); },
         [](const Target& t) { return t.image.color.a; }, 0.5f, 0.0f,
         [](const Target& t) { return t.image.color.r == 0.2f && t.image.color.g == 0.4f && t.image.color.b == 0.6f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Target target;
        Engine::TweenHandle tween = c.make(target);
        EXPECT_EQ(c.read(target), c.start);
        engine.StepFrames(8, 1.0f / 32.0f);
        const float halfway = c.read(target);
        EXPECT_TRUE(halfway > std::min(c.start, c.end) && halfway < std::max(c.start, c.end));
        EXPECT_TRUE(c.untouched(target));
        engine.StepFrames(9, 1.0f / 32.0f);
        EXPECT_EQ(c.read(target), c.end);
        EXPECT_TRUE(c.untouched(target));
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(TweenShortcuts, DieWithTheirTarget) {
    TestSupport::EngineFixture engine;
    Target target;
    Engine::TweenHandle tween = Engine::TweenLocalY(target.object.transform(), 5.0f, 0.5f);
    engine.runtime().Destroy(&target.object);
    engine.StepFrames(2, 1.0f / 32.0f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
