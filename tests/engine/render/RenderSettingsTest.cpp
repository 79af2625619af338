/*
 * Checks the fog formula on plain values, without an engine, and then that settings made under one
 * engine do not reach the next. The second test works through static accessors, so it depends on
 * one engine being gone before the other starts.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "support/LogCapture.h"
#include "RenderTestTypes.h"

namespace {

using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveMesh;
using TestSupport::EngineFixture;

TEST(RenderSettings, FogCoversByDistance) {
    using Engine::FogMode;
    struct Case {
        const char* name;
        bool fog;
        FogMode mode;
        float start, end, density, depth, expected;
    };
    // Linear fog is the share of the span covered: (20 - 10) / (30 - 10) = 0.5, held between 0 and
    // 1. A start equal to the end leaves nothing to divide by, and a depth past it counts as full
    // fog. Both exponential rows have density times depth = 1, and squaring 1 changes nothing, so
    // both expect 1 - 1/e, about 0.632.
    const Case cases[] = {
        {"fog off", false, FogMode::Linear, 0, 10, 0.1f, 5, 0},
        {"linear half way", true, FogMode::Linear, 10, 30, 0, 20, 0.5f},
        {"linear before the start", true, FogMode::Linear, 10, 30, 0, 5, 0},
        {"linear past the end", true, FogMode::Linear, 10, 30, 0, 40, 1},
        {"linear with no span", true, FogMode::Linear, 30, 30, 0, 31, 1},
        {"exponential", true, FogMode::Exponential, 0, 0, 0.1f, 10, 1.0f - std::exp(-1.0f)},
        {"exponential squared", true, FogMode::ExponentialSquared, 0, 0, 0.1f, 10, 1.0f - std::exp(-1.0f)},
        {"behind the camera counts as no distance", true, FogMode::Exponential, 0, 0, 0.1f, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RenderSettingsValues settings;
        settings.fog = c.fog;
        settings.fogMode = c.mode;
        settings.fogStartDistance = c.start;
        settings.fogEndDistance = c.end;
        settings.fogDensity = c.density;
        EXPECT_NEAR(Engine::RenderSettings::FogAmount(settings, c.depth), c.expected, 1e-5f);
    }
}

TEST(RenderSettings, BelongToTheirRuntime) {
    {
        // Lives in its own block, so this engine is destroyed before the second one is created.
        EngineFixture engine(RenderTests::RenderFixtureOptions());
        auto& settings = GameObject::Create("settings").AddComponent<Engine::SceneRenderSettings>();
        // Holds before Apply is called: adding the component already puts its background colour in
        // place.
        EXPECT_TRUE(Engine::RenderSettings::values().backgroundColor.has_value());
        settings.fog = true;
        // The fog flag was changed after the component was added, so it has to be applied again by
        // hand.
        settings.Apply();
        Engine::RenderSettings::SetFogColor(Engine::Color::red);
        EXPECT_TRUE(Engine::RenderSettings::fog());
        EXPECT_EQ(Engine::RenderSettings::fogColor(), Engine::Color::red);
    }
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    // Neither the applied fog nor the background colour may survive the first engine.
    EXPECT_FALSE(Engine::RenderSettings::fog());
    EXPECT_FALSE(Engine::RenderSettings::values().backgroundColor.has_value());
}

}  // namespace
