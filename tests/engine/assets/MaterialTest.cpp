#include "engine/assets/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// Faults caught: a material field not readable by name, a packaged material not loaded (or loaded
// twice), one made in code under that name not preferred, an unknown name accepted silently.
TEST(Material, FieldsReferToMaterialsByName) {
    TestSupport::EngineFixture engine;
    engine.WriteAsset("Resources/Dusk.json", R"({"color": {"r": 0.5, "g": 0.25, "b": 1, "a": 1}})");
    Engine::Material dawn;
    dawn.SetName("Dawn");
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Engine.MeshRenderer", "fields": {"sharedMaterial": "Dusk"}}]},
        {"name": "B", "components": [{"type": "Engine.MeshRenderer", "fields": {"sharedMaterial": "Dusk"}}]},
        {"name": "C", "components": [{"type": "Engine.MeshRenderer", "fields": {"sharedMaterial": "Dawn"}}]},
        {"name": "D", "components": [{"type": "Engine.MeshRenderer"}]}
    ]})"));
    auto material = [](const char* object) {
        return Engine::GameObject::Find(object)->GetComponent<Engine::MeshRenderer>()->sharedMaterial.Get();
    };
    ASSERT_NE(material("A"), nullptr);
    EXPECT_EQ(material("A")->color, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(material("A"), material("B"));
    EXPECT_EQ(material("C"), &dawn);
    EXPECT_EQ(material("D"), nullptr);

    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.LoadScene(R"({"objects": [
        {"name": "E", "components": [{"type": "Engine.MeshRenderer", "fields": {"sharedMaterial": "Night"}}]}]})"));
    EXPECT_TRUE(log.Contains("no material asset 'Night'"));
}

}  // namespace
