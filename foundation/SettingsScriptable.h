#pragma once

// Settings assets: every module keeps its tunables in one class derived from SettingsScriptable<T>
// (T is the class itself). The constructor gives the defaults; a packaged asset
// "Resources/<ClassShortName>.json" may hold other values. Code reaches the settings only through
// T::instance(), which finds the packaged asset once and otherwise keeps a default-constructed
// object; either way the same object is returned for the rest of the run (of the current runtime).

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Errors.h"
#include "engine/base/Handle.h"
#include "engine/core/ScriptableObject.h"

namespace HalvernTools {

class SettingsScriptableBase : public Engine::ScriptableObject {
public:
    // Where the asset sits inside the editor project; at run time only ResoucesPath and
    // canUseDefault matter.
    [[nodiscard]] virtual std::optional<std::string> SubFolder() const { return std::nullopt; }
    [[nodiscard]] virtual std::string ParentFolder() const;
    // The short name of the object's run-time class, without namespace.
    [[nodiscard]] virtual std::string AssetName() const;
    [[nodiscard]] virtual bool inResources() const { return true; }
    [[nodiscard]] virtual bool canUseDefault() const { return true; }
    [[nodiscard]] virtual bool inRepository() const { return true; }
    [[nodiscard]] virtual bool inHVNGeneratedFolder() const { return true; }

    [[nodiscard]] std::string GeneratedFolderName() const;
    [[nodiscard]] std::string AssetNameWithExtension() const { return AssetName() + ".asset"; }
    [[nodiscard]] std::string AssetPath() const { return ParentFolder() + "/" + AssetNameWithExtension(); }
    // The name the packaged asset is looked up under; none when the asset is not in resources.
    [[nodiscard]] std::optional<std::string> ResoucesPath() const;

protected:
    // One uncached lookup of the packaged asset for fresh's class (see SettingsScriptable<T>).
    static Engine::ScriptableObject* Lookup(std::unique_ptr<SettingsScriptableBase> fresh);
};

template <class T>
class SettingsScriptable : public SettingsScriptableBase {
public:
    // The settings of type T; the same object for the whole run.
    [[nodiscard]] static T& instance() {
        if (T* existing = cached.Get()) return *existing;
        T* loaded = LoadFromResources();
        if (loaded == nullptr) throw Engine::EngineError("SettingsScriptable: no settings object can be made");
        cached = loaded;
        return *loaded;
    }
    // One uncached lookup: the packaged asset, else a new default object (kept for the run),
    // else nullptr when the class forbids defaults.
    [[nodiscard]] static T* LoadFromResources() { return dynamic_cast<T*>(Lookup(std::make_unique<T>())); }

private:
    // A handle, so an asset that the engine destroyed (a finished runtime) counts as missing.
    static inline Engine::Handle<T> cached;
};

}  // namespace HalvernTools
