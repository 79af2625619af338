/*
 * Holds the registry of live balance configs and applies a saved balance text at start-up. Awake
 * adds a config before BalanceSettings<T>::Awake calls LoadDebugBalanceIfNeeded, so the new config
 * is already counted there.
 */
#include "foundation/BalanceSettings.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "foundation/BuildMode.h"
#include "foundation/ConfigExportImport.h"

namespace HalvernTools {
namespace {

std::vector<Engine::Handle<BalanceSettingsBase>> registry;

}  // namespace

std::vector<Engine::Handle<BalanceSettingsBase>>& BalanceSettingsBase::instances() {
    // A config whose runtime ended without its destruction step must not linger.
    std::erase_if(registry, [](const Engine::Handle<BalanceSettingsBase>& config) { return !config; });
    return registry;
}

Engine::Event<BalanceSettingsBase&>& BalanceSettingsBase::ValuesChanged() {
    static Engine::Event<BalanceSettingsBase&> changed;
    return changed;
}

std::string BalanceSettingsBase::tabName() const { return gameObject().name(); }

void BalanceSettingsBase::Awake() { instances().emplace_back(this); }

void BalanceSettingsBase::OnDestroy() {
    std::erase_if(instances(), [this](const Engine::Handle<BalanceSettingsBase>& config) { return config == this; });
}

void BalanceSettingsBase::LoadDebugBalanceIfNeeded(detail::BalanceTextCache& cache) {
    if (BuildMode::release()) return;
    const std::uint64_t run = Engine::Runtime::Current().serial();
    // The cache is static and outlives a runtime; the serial check keeps one run's text out of the
    // next.
    if (cache.runSerial != run) cache = detail::BalanceTextCache{run, std::nullopt};
    if (!cache.text || cache.text->empty()) cache.text = ConfigExportImport::TryReadFile();
    // The count is -1 for an absent or empty text, which no size equals. With a three-record file,
    // the first two exported configs to awake import nothing and the third applies the whole text.
    const int records = ConfigExportImport::GetConfigsCount(cache.text);
    const auto exported = static_cast<int>(ConfigExportImport::GetBalanceSettings().size());
    if (records == exported) ConfigExportImport::Import(cache.text);
}

}  // namespace HalvernTools
