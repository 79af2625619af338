/*
 * Checks that JSON scene data fills a SceneField through the type registry, and that the field
 * then gives back its asset and its name. The registry supplies the field layout, and a small
 * resolver in the test turns the JSON reference into an object.
 */
#include "foundation/SmallBehaviours.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"

namespace {

using HalvernTools::SceneField;

// A scene field as the editor writes it: the scene asset's reference next to the name.
TEST(SceneField, ReadsTheSceneAssetAndTheNameFromSceneData) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { HalvernTools::RegisterFoundationTypes(registry); };
    TestSupport::EngineFixture engine(options);
    Engine::GameObject& sceneAsset = Engine::GameObject::Create("GardenScene");
    const Engine::TypeInfo& type = engine.runtime().types().Get<SceneField>();
    // Only the exact object {"ref": 7} resolves, and any other value gives null with an error
    // text. The asset check below therefore passes only if the JSON value reaches the resolver
    // unchanged.
    const Engine::RefReader refs = [&](const nlohmann::ordered_json& value) -> Engine::RefReadResult {
        if (value == nlohmann::ordered_json{{"ref", 7}}) return {&sceneAsset, ""};
        return {nullptr, "no such object"};
    };

    SceneField field;
    const std::vector<std::string> problems = Engine::FieldsFromJson(
        type, &field, nlohmann::ordered_json::parse(R"({"m_SceneAsset": {"ref": 7}, "m_SceneName": "Garden"})"), refs,
        "test");
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(field.m_SceneAsset.Get(), &sceneAsset);
    EXPECT_EQ(field.SceneName(), "Garden");
    EXPECT_EQ(static_cast<std::string>(field), "Garden");

    // A null asset is valid input: it reports no problem and leaves the handle empty.
    SceneField none;
    EXPECT_TRUE(
        Engine::FieldsFromJson(type, &none, nlohmann::ordered_json::parse(R"({"m_SceneAsset": null})"), refs, "test")
            .empty());
    EXPECT_FALSE(none.m_SceneAsset);
}

}  // namespace
