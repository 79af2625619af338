/*
 * Describes the asset classes and their data fields to the type registry. AssetRef.cpp looks a
 * class up there before loading a packaged asset through the resources, and reports an error for
 * one that is not registered.
 */
#include "engine/assets/AssetsTypes.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/reflect/Registration.h"

namespace Engine {

void RegisterEngineAssetsTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    registry.Class<Sprite, ScriptableObject>("Engine.Sprite")
        .Field(HT_MEMBER(Sprite, size))
        .Field(HT_MEMBER(Sprite, pixelsPerUnit))
        .Field(HT_MEMBER(Sprite, file));
    registry.Class<AudioClip, ScriptableObject>("Engine.AudioClip").Field(HT_MEMBER(AudioClip, length));
    registry.Class<Material, ScriptableObject>("Engine.Material").Field(HT_MEMBER(Material, color));
}

}  // namespace Engine
