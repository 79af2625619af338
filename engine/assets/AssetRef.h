#pragma once

// Fields that refer to a packaged data asset of the UI (a sprite, a font, an animation or audio
// clip) are written in scenes, templates and settings assets as the asset's name, loaded through
// the resources ("Resources/<name>.json"), or null for none:
//   {"sprite": "Coin"}
// Reading a name takes the asset of that kind already in memory under that name (so copies made
// with Instantiate keep referring to assets made in code), else the packaged one. A name that no
// asset of that kind answers to is an error of the file, found in the reader's checking pass, before
// any field of the object is written. A kind with a reader of its own (an
// animator controller) loads its packaged file through that reader. Each asset header specialises
// CustomValue for its handle, so every field of that type uses this form, and keeps its objects
// known through LiveAsset.

#include <string>
#include <typeindex>

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/reflect/ValueTraits.h"

namespace Engine {

namespace detail {

// Assets of one kind that are in memory; kept by the assets' constructors and destructors.
void RegisterLiveAsset(std::type_index type, Object* asset);
void UnregisterLiveAsset(std::type_index type, const Object* asset) noexcept;
[[nodiscard]] Object* FindLiveAsset(std::type_index type, const std::string& name);

// Makes an asset class known while its objects live (a member of the asset class).
template <class T>
class LiveAsset {
public:
    explicit LiveAsset(T* asset) : owner(asset) { RegisterLiveAsset(typeid(T), asset); }
    ~LiveAsset() { UnregisterLiveAsset(typeid(T), owner); }
    LiveAsset(const LiveAsset&) = delete;
    LiveAsset& operator=(const LiveAsset&) = delete;

private:
    T* owner;
};

// An asset loaded by a kind's own reader, or why there is none.
struct AssetLoad {
    Object* asset = nullptr;
    std::string error;
};

struct AssetRefAccess {
    const char* kindName;                        // names the kind in errors: "sprite"
    std::type_index type;                        // the asset class
    Object* (*get)(const void* handle);
    bool (*set)(void* handle, Object* target);   // false when the target is of another class
    bool (*accepts)(const Object* target);        // whether a handle of this kind can hold the target
    // Loads a packaged asset of a kind with a reader of its own; nullptr: a data asset of the
    // resources (its fields applied over a new object).
    AssetLoad (*load)(const std::string& name) = nullptr;
};
CustomOps MakeAssetRefOps(const AssetRefAccess& access);

template <class T>
CustomOps AssetRefOps(const char* kindName, AssetLoad (*load)(const std::string& name) = nullptr) {
    return MakeAssetRefOps({kindName, typeid(T),
                            [](const void* handle) -> Object* { return static_cast<const Handle<T>*>(handle)->Get(); },
                            [](void* handle, Object* target) -> bool {
                                T* typed = dynamic_cast<T*>(target);
                                *static_cast<Handle<T>*>(handle) = Handle<T>(typed);
                                return target == nullptr || typed != nullptr;
                            },
                            [](const Object* target) { return dynamic_cast<const T*>(target) != nullptr; }, load});
}

}  // namespace detail
}  // namespace Engine
