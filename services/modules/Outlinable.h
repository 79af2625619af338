#pragma once

// Outlines: an object that can be drawn with an outline switches the objects holding its outline
// meshes on and off. The meshes themselves are made in the editor.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools::Outline {

class Outlinable : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> outlinables;
    std::vector<Engine::Handle<Engine::GameObject>> cloneOverOutlinables;
    float weldDist = 0.01f;

    // True when outlinables is not empty and its first object is active.
    [[nodiscard]] bool outlined() const;
    // Activates or deactivates every object of both lists.
    void SetOutlined(bool value);
};

class OutlinableSettings final : public SettingsScriptable<OutlinableSettings> {
public:
    struct Entry {
        std::int64_t hash = 0;
        float weld = 0.0f;
    };

    [[nodiscard]] std::optional<std::string> SubFolder() const override { return std::string(); }

    std::vector<Entry> outlinables;
    float weldDist = 0.01f;
    int layerAbovePostEffects = 0;
};

}  // namespace HalvernTools::Outline
