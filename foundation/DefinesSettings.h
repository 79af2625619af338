#pragma once

// Named optional features switched on in this build, and a scene component that shows an object
// only when its feature is on.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class DefinesSettings final : public SettingsScriptable<DefinesSettings> {
public:
    std::vector<std::string> defines;

    // Whether defines holds exactly that text (ordinal, case-sensitive).
    [[nodiscard]] static bool Exists(const std::string& define);
};

class EnabledWhenDefine final : public Engine::Component {
public:
    std::string define;
    Engine::Handle<Engine::GameObject> parent;

    void Awake() override;
};

}  // namespace HalvernTools
