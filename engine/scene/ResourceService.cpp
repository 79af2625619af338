/*
 * Finds resource files by name, turns them into templates, data assets or text, and caches the
 * first two. Templates are built by SceneSerializer under one inactive root and held through
 * handles, while data assets are created from their registered class, filled from JSON and owned
 * here. Both kinds may refer to templates, so FindTemplate can be entered again while a build is
 * running and keeps track of the names in progress. A failed load is logged and leaves nothing in
 * the cache, so the next request reads the file again.
 */
#include "engine/scene/ResourceService.h"

#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ObjectStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneSerializer.h"

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The wrapped asset form: an object whose keys are "fields" (an object) and, optionally, "type".
bool IsWrappedAsset(const json& asset) {
    // One extra key makes the whole object a plain list of fields: {"fields": {}, "delay": 1} is
    // not wrapped, so an asset class may have a field called "fields" of its own beside others.
    const auto fields = asset.find("fields");
    if (fields == asset.end() || !fields->is_object()) return false;
    for (const auto& [key, value] : asset.items()) {
        if (key != "fields" && key != "type") return false;
    }
    return true;
}

}  // namespace

ResourceService::ResourceService(ObjectStore& store, const ApplicationInfo& application)
    : objects(store), folder(application.assetsPath / "Resources") {
    // Left empty when the application has no generated assets, which makes FileOf skip that
    // lookup.
    if (!application.generatedAssetsPath.empty()) generatedFolder = application.generatedAssetsPath / "Resources";
}

// Templates are scene objects: the runtime destroys them with everything else, before this.
ResourceService::~ResourceService() = default;

void ResourceService::SetResourcesFolder(std::filesystem::path path) {
    folder = std::move(path);
    // Cleared as well, or generated files would still be taken before those in the new folder.
    generatedFolder.clear();
}

std::filesystem::path ResourceService::FileOf(const std::string& fileName) const {
    if (!generatedFolder.empty()) {
        std::filesystem::path generated = generatedFolder / fileName;
        // The error_code overload does not throw: a path that cannot be examined counts as having
        // no generated file, and the packaged path is returned. That path is not checked, so
        // callers must handle a file that is not there.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(generated, ignored)) return generated;
    }
    return folder / fileName;
}

std::string ResourceService::SourceName(const std::string& fileName) const {
    // Short name for messages, such as "Resources/Name.json". It is built from the packaged folder
    // even when FileOf chose the generated file.
    return (folder.filename() / fileName).generic_string();
}

GameObject& ResourceService::TemplatesRoot() {
    // Made on first use, and made again if the earlier root has been destroyed.
    if (GameObject* root = templatesRoot.Get()) return *root;
    const int previousScene = objects.activeSceneHandle();
    // The asset scene is the active one just while the root is created, so the root belongs to it
    // and not to the scene being played.
    objects.SetActiveSceneHandle(assetSceneHandle);
    GameObject& root = objects.CreateGameObject("Templates");
    objects.SetActiveSceneHandle(previousScene);
    root.SetActive(false);
    templatesRoot = &root;
    return root;
}

GameObject* ResourceService::LoadTemplate(const std::string& name) { return FindTemplate(name).found; }

TemplateLookup ResourceService::FindTemplate(const std::string& name) {
    if (const auto cached = templates.find(name); cached != templates.end()) {
        // A cached template may have been destroyed since. Its handle then gives null, and the
        // entry is dropped so that the file is loaded afresh.
        if (GameObject* found = cached->second.Get()) return {found, {}};
        templates.erase(cached);
    }
    const std::string fileName = name + ".json";
    // Reached through findTemplate below: when A refers to B and B back to A, the second request
    // for A finds it still loading and fails, which makes B fail and then A.
    if (templatesLoading.count(name) != 0) return {nullptr, "the template '" + name + "' refers to itself"};
    const std::optional<std::string> text = Files::ReadAll(FileOf(fileName));
    if (!text) return {nullptr, "no template '" + name + "' (" + SourceName(fileName) + " not found)"};

    SceneBuildOptions options;
    options.sourceName = SourceName(fileName);
    options.sceneHandle = assetSceneHandle;
    options.parent = &TemplatesRoot().transform();
    options.singleRoot = true;
    options.findTemplate = [this](const std::string& other) { return FindTemplate(other); };
    // Marked before the build and unmarked after it whether or not it succeeded, so a template
    // with errors can be requested again.
    templatesLoading.insert(name);
    const SceneBuildResult built = SceneSerializer::BuildFromText(*text, options);
    templatesLoading.erase(name);
    if (!built.ok) {
        // The full list of problems goes to the log here; the caller gets a short reason that
        // points to it.
        Log::Error("Resources: %s", built.error.c_str());
        return {nullptr, "the template '" + name + "' cannot be loaded (see the error above)"};
    }
    // Under the inactive templates root this only records the root's own flag: no hook runs.
    SceneSerializer::Activate(built);
    GameObject* root = built.roots.front().Get();
    templates[name] = root;
    return {root, {}};
}

ScriptableObject* ResourceService::LoadAsset(const TypeInfo& type, const std::string& name) {
    // The cache is keyed by name alone. A name first loaded as one class and then requested as an
    // unrelated one gives a warning and null, not a second asset.
    if (const auto cached = assets.find(name); cached != assets.end()) {
        ScriptableObject* asset = cached->second.get();
        const TypeInfo* actual = objects.types().Find(typeid(*asset));
        if (actual != nullptr && actual->Is(type)) return asset;
        Log::Warning("Resources: '%s' is a %s, not a %s", name.c_str(),
                     actual != nullptr ? actual->shortName.c_str() : "class that is not registered",
                     type.shortName.c_str());
        return nullptr;
    }
    const std::optional<std::string> text = Files::ReadAll(FileOf(name + ".json"));
    if (!text) return nullptr;
    ScriptableObject* asset = BuildAsset(type, name, *text);
    if (asset != nullptr) asset->SetName(name);
    return asset;
}

ScriptableObject* ResourceService::BuildAsset(const TypeInfo& type, const std::string& name, const std::string& text) {
    const std::string source = SourceName(name + ".json");
    const JsonParseResult parsed = ParseJson(text);
    if (!parsed.ok()) {
        Log::Error("Resources: %s: %s", source.c_str(), parsed.error.c_str());
        return nullptr;
    }
    if (!parsed.value.is_object()) {
        Log::Error("Resources: %s: expected an object of fields", source.c_str());
        return nullptr;
    }
    // The requested class applies unless the wrapped form names another, which must be that class
    // or derive from it.
    const TypeInfo* concrete = &type;
    const json* fields = &parsed.value;
    if (IsWrappedAsset(parsed.value)) {
        fields = &parsed.value["fields"];
        if (const auto typeName = parsed.value.find("type"); typeName != parsed.value.end()) {
            const TypeInfo* named = nullptr;
            if (typeName->is_string()) {
                named = objects.types().FindByName(typeName->get<std::string>(), true);
                if (named == nullptr) named = objects.types().FindByName(typeName->get<std::string>(), false);
            }
            if (named == nullptr || !named->Is(type)) {
                Log::Error("Resources: %s: \"type\" %s is not a registered %s class", source.c_str(),
                           typeName->dump().c_str(), type.shortName.c_str());
                return nullptr;
            }
            concrete = named;
        }
    }
    if (!concrete->CanCreateInstance()) {
        Log::Error("Resources: %s: '%s' is abstract; name a concrete class in \"type\"", source.c_str(),
                   concrete->shortName.c_str());
        return nullptr;
    }
    std::unique_ptr<Reflectable> created = concrete->create();
    // The registry creates a Reflectable, so the cast checks that the class really is a
    // ScriptableObject. On failure created still owns the object and deletes it.
    auto* asset = dynamic_cast<ScriptableObject*>(created.get());
    if (asset == nullptr) {
        Log::Error("Resources: %s: '%s' is not a data asset class", source.c_str(), concrete->shortName.c_str());
        return nullptr;
    }
    std::unique_ptr<ScriptableObject> owned(asset);
    // Ownership passes to owned; nothing between the two lines can throw, so the object has one
    // owner from here on.
    created.release();   // NOLINT(bugprone-unused-return-value): the object is handed on through asset.
    const RefReader refs = [this](const json& value) -> RefReadResult {
        const auto templateName = value.find("template");
        if (!value.is_object() || value.size() != 1 || templateName == value.end() || !templateName->is_string()) {
            return {nullptr, "an asset refers only to templates ({\"template\": \"Name\"}) or to nothing (null)"};
        }
        const TemplateLookup lookup = FindTemplate(templateName->get<std::string>());
        return {lookup.found, lookup.error};
    };
    std::vector<std::string> errors;
    try {
        // Fields are applied over the values the constructor set. Any error rejects the whole
        // asset, and owned deletes the partly filled object on return.
        errors = FieldsFromJson(*concrete, static_cast<Reflectable*>(owned.get()), *fields, refs, source);
    } catch (const std::exception& error) {
        errors.push_back(source + ": " + error.what());
    }
    if (!errors.empty()) {
        Log::Error("Resources: %s", Joined(errors).c_str());
        return nullptr;
    }
    // The pointer stays valid after the move, since only the ownership goes into the map.
    ScriptableObject* result = owned.get();
    assets[name] = std::move(owned);
    return result;
}

std::optional<std::string> ResourceService::LoadText(const std::string& name) {
    for (const char* suffix : {"", ".txt", ".json"}) {
        const std::filesystem::path file = FileOf(name + suffix);
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored)) continue;
        // A file that exists but cannot be read falls through to the next suffix. Suffix order
        // comes before folder order: a packaged "Name.txt" is taken ahead of a generated
        // "Name.json".
        if (std::optional<std::string> text = Files::ReadAll(file)) return text;
    }
    return std::nullopt;
}

// --- Resources ---

GameObject* Resources::LoadTemplate(const std::string& name) { return ResourceService::Current().LoadTemplate(name); }

ScriptableObject* Resources::LoadAsset(std::type_index type, const std::string& name) {
    ResourceService& resources = ResourceService::Current();
    // Turns the C++ type of the Load template into its registered description, which LoadAsset
    // needs to create the object and compare classes.
    const TypeInfo* info = ObjectStore::Current().types().Find(type);
    if (info == nullptr) {
        Log::Error("Resources: cannot load '%s': its class is not registered (%s)", name.c_str(), type.name());
        return nullptr;
    }
    return resources.LoadAsset(*info, name);
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    return ResourceService::Current().LoadText(name);
}

ScriptableObject& ResourceService::Adopt(std::unique_ptr<ScriptableObject> asset) {
    // The asset must not be null. The returned reference survives growth of the list, which moves
    // the owning pointers and not the objects; the asset is not entered by name, so LoadAsset does
    // not find it.
    ScriptableObject& kept = *asset;
    adopted.push_back(std::move(asset));
    return kept;
}

}  // namespace Engine
