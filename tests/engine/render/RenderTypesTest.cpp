/*
 * Loads a scene from JSON and follows its fields to where they end up: on the components
 * themselves, in the main light and in the current render settings. A second load with an unknown
 * mesh name must then be refused and logged.
 */
#include "engine/render/RenderTypes.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"
#include "support/LogCapture.h"
#include "RenderTestTypes.h"

namespace {

using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveMesh;
using TestSupport::EngineFixture;

// The components are scene data: every field reads from the scene form, and a bad value is an
// error of the file, never a silent default.
TEST(RenderTypes, ScenesHoldRenderersLightsAndSettings) {
    EngineFixture engine(RenderTests::RenderFixtureOptions());
    // Fatal on failure, because the lines below use the loaded objects without checking that they
    // were found.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
      {"id": 1, "name": "Bed", "components": [
        {"id": 2, "type": "MeshRenderer", "fields": {"mesh": "Capsule", "color": {"r": 0.5, "g": 0.25, "b": 1, "a": 1},
          "emissionColor": {"r": 0.1, "g": 0, "b": 0, "a": 1}, "smoothness": 0.75,
          "floats": [{"name": "_FillValue", "value": 0.5}]}}]},
      {"id": 3, "name": "Sun", "components": [{"id": 4, "type": "Light", "fields": {"intensity": 0.8}}]},
      {"id": 5, "name": "Settings", "components": [{"id": 6, "type": "SceneRenderSettings", "fields": {
        "fog": true, "fogMode": "Linear", "fogStartDistance": 5, "fogEndDistance": 50,
        "fogColor": {"r": 1, "g": 0, "b": 1, "a": 1}, "useBackgroundColor": false}}]}]})"));
    const auto* renderer = GameObject::Find("Bed")->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, PrimitiveMesh::Capsule);
    // Values such as 0.5, 0.25 and 0.75 are exact in binary, so plain equality works; the light's
    // 0.8 is not, and gets a float comparison.
    EXPECT_EQ(renderer->color, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(renderer->smoothness, 0.75f);
    EXPECT_EQ(renderer->GetFloat("_FillValue"), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Light::main()->intensity, 0.8f);
    // The test never calls Apply: loading the scene alone has to bring the component's fields into
    // effect.
    const Engine::RenderSettingsValues& settings = Engine::RenderSettings::values();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogMode, Engine::FogMode::Linear);
    EXPECT_EQ(settings.fogEndDistance, 50.0f);
    // Turning useBackgroundColor off leaves the optional colour unset, rather than set to some
    // default.
    EXPECT_FALSE(settings.backgroundColor.has_value());

    // Starts after the good load, so only messages from the bad one can satisfy the check below,
    // which wants the faulty field named.
    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.LoadScene(R"({"objects": [{"id": 1, "components": [
        {"id": 2, "type": "MeshRenderer", "fields": {"mesh": "Teapot"}}]}]})"));
    EXPECT_TRUE(log.Contains("mesh"));
}

}  // namespace
