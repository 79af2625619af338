#pragma once

// Finding the developer panel's shown objects in the running game, for tests that press its
// buttons as a developer does. The panel's canvas is an overlay, so world corners are screen pixels.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "debug/DebugPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace AppTests {

// Starts the game from its boot scene and steps into the garden's first frame (a fatal failure
// when the garden is not reached).
inline void StartGame(TestSupport::EngineFixture& engine) {
    Engine::SceneService& scenes = engine.runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0)) << "the boot scene";
    for (int frame = 0; frame < 10 && scenes.activeScene().name != "Garden"; ++frame) engine.StepFrame();
    ASSERT_EQ(scenes.activeScene().name, "Garden");
    engine.StepFrame();
}

// The first active object of that name below under, depth first; nullptr when there is none.
inline const Engine::Transform* FindShown(const Engine::Transform& under, const std::string& name) {
    for (const Engine::Transform* child : under.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (child->gameObject().name() == name) return child;
        if (const Engine::Transform* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}

// The centre of a rect transform in screen pixels (origin bottom left), on an overlay canvas.
inline Engine::Vector2 CentreOf(const Engine::Transform& transform) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&transform);
    if (rect == nullptr) throw std::runtime_error(transform.gameObject().name() + " has no rect transform");
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

// The centre of the panel's shown object of that name; throws when the panel shows none.
inline Engine::Vector2 PanelCentreOf(const std::string& name) {
    const auto* panel = HalvernTools::DebugTools::DebugPanel::instance();
    const Engine::Transform* found = panel != nullptr ? FindShown(panel->transform(), name) : nullptr;
    if (found == nullptr) throw std::runtime_error("the panel shows no object named " + name);
    return CentreOf(*found);
}

// The balance text with the apple seed's base price replaced; throws when the text has none.
inline std::string WithAppleSeedBasePrice(std::string text, int basePrice) {
    const std::string key = "\"Apple_Seed_BasePrice\":";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) throw std::runtime_error("no apple seed base price in the balance text");
    const std::size_t from = at + key.size();
    const std::size_t to = text.find_first_of(",}", from);
    return text.replace(from, to - from, std::to_string(basePrice));
}

}  // namespace AppTests
