#pragma once

// Named disablers: scene objects marked with DisablableSceneObject register under the marker's
// name (its nameOverride, else its object's name) while the marker lives. The list shows one row
// per name, in the order names were first registered, with a toggle that switches every object of
// that name and a count "<n> total <on> enabled <off> disabled". Names stay listed once seen. The
// registry lives as long as the current runtime.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class DisablableSceneObject final : public Engine::Component {
public:
    std::string nameOverride;

    // The name it registers under (named so: the object's own name() is the engine's).
    [[nodiscard]] std::string markerName() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::string registeredName;
    bool registered = false;
};

class DebugDisablerToggleView final : public Engine::Component {
public:
    using Registry = std::vector<std::pair<std::string, std::vector<Engine::Handle<Engine::GameObject>>>>;

    Engine::Handle<Engine::Toggle> toggle;
    Engine::Handle<Engine::Label> nameLabel;
    Engine::Handle<Engine::Label> countLabel;
    std::string name;

    // Names in first-registration order, each with its registered objects.
    [[nodiscard]] static const Registry& goToDisable();
    static void Add(const std::string& markerName, Engine::GameObject& sceneObject);
    static void Remove(const std::string& markerName, Engine::GameObject& sceneObject);

    void Show(const std::string& newName);
    void SetEnabled(bool enable);
    // "<n> total <on> enabled <off> disabled" for the row's name.
    [[nodiscard]] std::string CountText() const;

    void Awake() override;
    void Update() override;

private:
    static Registry& Names();
    static inline Registry registry;
    static inline std::uint64_t registryRuntime = 0;
    Engine::Connection toggled;
};

class DebugSceneObjectsDisabling final : public Engine::Component {
public:
    Engine::Handle<DebugDisablerToggleView> template_;
    Engine::Handle<Engine::LayoutGroup> layout;
    std::vector<Engine::Handle<DebugDisablerToggleView>> shown;

    void Update() override;

private:
    std::vector<std::string> names;
};

}  // namespace HalvernTools::DebugTools
