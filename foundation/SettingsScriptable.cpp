/*
 * Builds the folder and name of a settings asset from its virtual flags, and finds the object that
 * serves as those settings. Lookup asks a fresh default object for its type and resource name,
 * tries the packaged asset, and falls back to that same fresh object.
 */
#include "foundation/SettingsScriptable.h"

#include <memory>

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "foundation/ReflectionNames.h"

namespace HalvernTools {
std::string SettingsScriptableBase::ParentFolder() const {
    return GeneratedFolderName() + (inResources() ? "/Resources" : "");
}

std::string SettingsScriptableBase::AssetName() const { return ReflectionUtils::ShortNameOf(typeid(*this)); }

std::string SettingsScriptableBase::GeneratedFolderName() const {
    std::string folder = inHVNGeneratedFolder() ? "Assets/HalvernToolsGenerated" : "Assets";
    // A class outside the repository with no subfolder gets
    // Assets/HalvernToolsGenerated/LocalSettings.
    if (!inRepository()) folder += "/LocalSettings";
    if (const auto sub = SubFolder()) folder += "/" + *sub;
    return folder;
}

std::optional<std::string> SettingsScriptableBase::ResoucesPath() const {
    if (!inResources()) return std::nullopt;
    return AssetName();
}

Engine::ScriptableObject* SettingsScriptableBase::Lookup(std::unique_ptr<SettingsScriptableBase> fresh) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::TypeInfo* type = fresh->GetTypeInfo();
    // Without a resource name or type info there is nothing to load, so the default rule below
    // decides.
    if (const auto path = fresh->ResoucesPath(); path && type != nullptr) {
        Engine::ScriptableObject* found = runtime.resources().LoadAsset(*type, *path);
        if (Engine::Object::IsAlive(found)) return found;
    }
    if (!fresh->canUseDefault()) return nullptr;
    return &runtime.resources().Adopt(std::move(fresh));
}

}  // namespace HalvernTools
