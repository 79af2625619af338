#pragma once

// A headless develop build with the debug tools' types, a main camera and budgeted templates
// under an inactive holder, for the performance tools' tests. Settings assets start from their
// defaults in every test (each fixture is a fresh runtime).

#include <string>

#include "debug/DebugPerformanceSettings.h"
#include "debug/PerformanceBudgetManager.h"
#include "debug/PerformanceTemplate.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "foundation/BuildMode.h"
#include "tests/debug/DebugTestScene.h"

namespace DebugTests {

struct PerformanceScene {
    TestSupport::EngineFixture engine{Options()};
    Engine::GameObject& templates = Engine::GameObject::Create("Templates");
    Engine::Camera& camera = []() -> Engine::Camera& {
        Engine::GameObject& object = Engine::GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<Engine::Camera>();
    }();

    PerformanceScene() {
        templates.SetActive(false);
        HalvernTools::BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Develop;
    }

    [[nodiscard]] static HalvernTools::DebugTools::DebugPerformanceSettings& settings() {
        return HalvernTools::DebugTools::DebugPerformanceSettings::instance();
    }
    [[nodiscard]] static HalvernTools::DebugTools::PerformanceBudgetManager& manager() {
        return HalvernTools::DebugTools::PerformanceBudgetManager::instance();
    }

    // A template of that name (inactive, so it counts nothing itself), listed for simulation.
    HalvernTools::DebugTools::PerformanceTemplate& AddTemplate(const std::string& name) {
        Engine::GameObject& object = Engine::GameObject::Create(name + "Template", &templates.transform());
        auto& marker = object.AddComponent<HalvernTools::DebugTools::PerformanceTemplate>();
        marker.templateName = name;
        settings().performanceTemplatesForSimulation.emplace_back(&marker);
        return marker;
    }
    // A live, enabled instance counted under name.
    Engine::GameObject& AddInstance(const std::string& name) {
        // Named before it is enabled, as a template's copy is.
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetActive(false);
        object.AddComponent<HalvernTools::DebugTools::PerformanceTemplate>().templateName = name;
        object.SetActive(true);
        return object;
    }
};

}  // namespace DebugTests
