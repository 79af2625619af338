#pragma once

// Packaged resources loaded by name from the assets folder's "Resources" folder:
//   - templates (scene object templates): "<name>.json" in the scene form (SceneSerializer.h) with
//     exactly one root object. They are kept as inactive objects of the asset scene, under one
//     hidden inactive root ("Templates"), so they never run a hook and no scene query finds them,
//     while fields can refer to them and Instantiate copies them (the copy takes the template
//     root's own active flag from the file);
//   - data assets (ScriptableObject subclasses such as settings assets): "<name>.json" holding the
//     asset's serialised fields, applied over a new default object of the requested class:
//         {"delay": 0.5, "mode": 2}
//     or, to pick a registered subclass of the requested class, the wrapped form
//         {"type": "HalvernTools.FrameRateSettings", "fields": {"defaultFPS": 30}}
//     (an object whose only keys are "type" and "fields", "fields" holding an object). Missing
//     fields keep the constructor's values; a field may refer to a template ({"template": "Name"});
//   - text assets: "<name>" read as text, else "<name>.txt", else "<name>.json".
// Loaded templates and assets are cached by name for the whole run. A missing resource is no
// error (nullptr); a malformed one is logged with its file and place and also gives nullptr.
// A file the build generated into the application's generated assets ("Resources/<name>" there, the
// BuildInfo asset) is taken before a packaged one of the same name: it describes this build.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptableObject.h"
#include "engine/platform/Fwd.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

struct TemplateLookup;

class ResourceService final : public CurrentInstance<ResourceService> {
public:
    // Loads into the objects of the same runtime, which outlive this; resources come from the
    // application's assets folder.
    ResourceService(ObjectStore& objects, const ApplicationInfo& application);
    ~ResourceService();
    ResourceService(const ResourceService&) = delete;
    ResourceService& operator=(const ResourceService&) = delete;

    [[nodiscard]] GameObject* LoadTemplate(const std::string& name);
    // The same, with the reason when there is none (used by loaders that refer to templates).
    [[nodiscard]] TemplateLookup FindTemplate(const std::string& name);
    // A data asset of the given registered class (or a subclass) under that name.
    [[nodiscard]] ScriptableObject* LoadAsset(const TypeInfo& type, const std::string& name);
    [[nodiscard]] std::optional<std::string> LoadText(const std::string& name);
    // Keeps an asset made by code (a settings object with its defaults) for the rest of the run.
    ScriptableObject& Adopt(std::unique_ptr<ScriptableObject> asset);
    // The packaged resources (not the generated ones).
    [[nodiscard]] const std::filesystem::path& resourcesFolder() const noexcept { return folder; }
    // Tests: where resources come from, the only folder from then on.
    void SetResourcesFolder(std::filesystem::path path);

private:
    GameObject& TemplatesRoot();
    [[nodiscard]] std::string SourceName(const std::string& fileName) const;
    // The file that holds a resource: the generated one when there is one, else the packaged one.
    [[nodiscard]] std::filesystem::path FileOf(const std::string& fileName) const;
    ScriptableObject* BuildAsset(const TypeInfo& type, const std::string& name, const std::string& text);

    ObjectStore& objects;
    std::filesystem::path folder;
    std::filesystem::path generatedFolder;   // empty: none
    Handle<GameObject> templatesRoot;
    std::map<std::string, Handle<GameObject>> templates;
    std::set<std::string> templatesLoading;   // a template that refers to itself is an error, not a loop
    std::map<std::string, std::unique_ptr<ScriptableObject>> assets;
    std::vector<std::unique_ptr<ScriptableObject>> adopted;
};

// Static facade over the current runtime's resources. T is GameObject (a template), a component
// class (that component of the template's root object) or a ScriptableObject subclass (a data asset).
class Resources final {
public:
    template <class T>
    [[nodiscard]] static T* Load(const std::string& name);
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& name);

private:
    static GameObject* LoadTemplate(const std::string& name);
    static ScriptableObject* LoadAsset(std::type_index type, const std::string& name);
};

template <class T>
T* Resources::Load(const std::string& name) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return LoadTemplate(name);
    } else if constexpr (std::is_base_of_v<ScriptableObject, T>) {
        return dynamic_cast<T*>(LoadAsset(typeid(T), name));
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "Resources::Load: a GameObject, a component or a ScriptableObject");
        GameObject* found = LoadTemplate(name);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }
}

}  // namespace Engine
