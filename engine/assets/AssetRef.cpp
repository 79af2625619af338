/*
 * Turns asset fields into JSON names and back. Assets enter and leave a table of live objects,
 * keyed by class, through their LiveAsset members. Resolve searches that table first, then uses
 * the kind's own loader or, without one, the resources of the running engine. MakeAssetRefOps
 * wraps this in the three operations of a field: writing, checking and reading.
 */
#include "engine/assets/AssetRef.h"

#include <algorithm>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectStore.h"
#include "engine/core/ScriptableObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceService.h"

namespace Engine::detail {
namespace {

// Holds bare pointers and owns nothing: an asset must unregister before its memory goes.
std::map<std::type_index, std::vector<Object*>> liveAssets;

// "a sprite", "an animation clip".
std::string WithArticle(const char* kindName) {
    const char first = kindName[0];
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return std::string(vowel ? "an " : "a ") + kindName;
}

}  // namespace

void RegisterLiveAsset(std::type_index type, Object* asset) { liveAssets[type].push_back(asset); }

void UnregisterLiveAsset(std::type_index type, const Object* asset) noexcept {
    // Uses find rather than operator[], which could insert an entry and so allocate inside a
    // noexcept function.
    const auto found = liveAssets.find(type);
    if (found != liveAssets.end()) std::erase(found->second, asset);
}

Object* FindLiveAsset(std::type_index type, const std::string& name) {
    const auto found = liveAssets.find(type);
    if (found == liveAssets.end()) return nullptr;
    for (Object* asset : found->second) {
        // The name is read at each search, so a renamed asset is found under its new name. Among
        // equal names the one registered first wins.
        if (Object::IsAlive(asset) && asset->name() == name) return asset;
    }
    return nullptr;
}

namespace {

// The asset a field's JSON names: none for null, else the asset of that kind in memory under that
// name, else the packaged one. Loading a packaged asset keeps it in memory, so that naming it
// again finds the same object.
AssetLoad Resolve(const AssetRefAccess& access, const nlohmann::ordered_json& in) {
    // A null asset with an empty error means a valid "none"; the reader below relies on that pair.
    if (in.is_null()) return {};
    if (!in.is_string()) return {nullptr, "expected the name of " + WithArticle(access.kindName) + " asset or null"};
    const std::string name = in.get<std::string>();
    // A live object the handle cannot hold is passed over, and loading is tried instead.
    if (Object* live = FindLiveAsset(access.type, name); live != nullptr && access.accepts(live)) return {live, {}};
    if (access.load != nullptr) {
        AssetLoad loaded = access.load(name);
        if (loaded.asset != nullptr && !access.accepts(loaded.asset)) {
            return {nullptr, "'" + name + "' is not " + WithArticle(access.kindName)};
        }
        return loaded;
    }
    ObjectStore* run = ObjectStore::CurrentOrNull();
    ResourceService* resources = ResourceService::CurrentOrNull();
    if (run == nullptr || resources == nullptr) {
        return {nullptr, std::string("no ") + access.kindName + " assets can be loaded without a running engine"};
    }
    const TypeInfo* type = run->types().Find(access.type);
    if (type == nullptr) return {nullptr, std::string("the ") + access.kindName + " asset class is not registered"};
    ScriptableObject* asset = resources->LoadAsset(*type, name);
    if (asset == nullptr || !access.accepts(asset))
        return {nullptr, std::string("no ") + access.kindName + " asset '" + name + "'"};
    return {asset, {}};
}

}  // namespace

CustomOps MakeAssetRefOps(const AssetRefAccess& access) {
    CustomOps ops;
    ops.typeName = std::string("asset:") + access.kindName;
    // The lambdas copy access, but kindName stays a pointer, so its text must outlive the returned
    // operations.
    ops.toJson = [access](const void* value, nlohmann::ordered_json& out) {
        const Object* target = access.get(value);
        out = target != nullptr ? nlohmann::ordered_json(target->name()) : nlohmann::ordered_json(nullptr);
    };
    // Checking does the full lookup, loading included, and leaves the field untouched.
    ops.check = [access](const nlohmann::ordered_json& in) { return Resolve(access, in).error; };
    ops.fromJson = [access](void* value, const nlohmann::ordered_json& in) -> std::string {
        const AssetLoad resolved = Resolve(access, in);
        // Only a null asset with an error text fails; a JSON null passes on and clears the handle.
        if (resolved.asset == nullptr && !resolved.error.empty()) return resolved.error;
        access.set(value, resolved.asset);
        return {};
    };
    return ops;
}

}  // namespace Engine::detail
