#pragma once

// Balance configs: the game's balance numbers (prices, speeds, capacities), one scene component
// class per config, each derived from BalanceSettings<T> with T the class itself. A config
// registers in one registry when it is created and leaves it when destroyed; the developer panel
// edits configs in place and ConfigExportImport writes and reads them as the balance text.
// Outside release builds, a balance file saved earlier is applied again at start-up, once every
// exported config has registered. Subclasses that override Awake or OnDestroy call the base first.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace HalvernTools {

// Marks location configs, which the balance text leaves out.
class ILocationBalanceSettings {
public:
    virtual ~ILocationBalanceSettings() = default;
};

namespace detail {
// One config class's cached balance-file text, read once per run of the engine.
struct BalanceTextCache {
    std::uint64_t runSerial = 0;
    std::optional<std::string> text;
};
}  // namespace detail

// Base of every config.
class BalanceSettingsBase : public Engine::Component {
public:
    // The registry: live configs in registration order (destroyed ones drop out). Callers may
    // reorder it (the panel sorts it for display); export and import never depend on its order.
    [[nodiscard]] static std::vector<Engine::Handle<BalanceSettingsBase>>& instances();

    // Raised with a config whose values were changed in place while the game runs: by a balance
    // import (for each config a record was applied to: the panel's Load and Paste, the start-up
    // application) and by the developer panel's editor (each value written). Whatever shows a value
    // derived from a config, such as a price, reads it again.
    [[nodiscard]] static Engine::Event<BalanceSettingsBase&>& ValuesChanged();

    // The caption of the config's tab on the panel: its object's name.
    [[nodiscard]] virtual std::string tabName() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    // The start-up application: outside release builds, applies the balance file (read once per
    // run into cache) when its record count equals the number of exported configs.
    static void LoadDebugBalanceIfNeeded(detail::BalanceTextCache& cache);
};

template <class T>
class BalanceSettings : public BalanceSettingsBase {
public:
    // The config of class T created last; absent once that config is destroyed.
    [[nodiscard]] static T* instance() noexcept { return stored.Get(); }

    void Awake() override {
        BalanceSettingsBase::Awake();
        stored = static_cast<T*>(this);
        LoadDebugBalanceIfNeeded(loadedText);
    }

private:
    static inline Engine::Handle<T> stored;
    static inline detail::BalanceTextCache loadedText;
};

// The open generic BalanceSettings<T> as the type registry knows it ("BalanceSettings`1"): no
// object is ever of this class, and every config class is registered as a closed form of it, so
// a type search with it as the base finds every config.
class BalanceSettingsDefinition final : public BalanceSettingsBase {
    BalanceSettingsDefinition() = default;
};

}  // namespace HalvernTools
