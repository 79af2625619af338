#pragma once

// A material asset: a name and a colour. Particle renderers and mesh renderers refer to one, and the
// scene's sky is one. Fields of this type are written in scene data as the asset's name (see
// engine/assets/AssetRef.h): a material made in code under that name, else "Resources/<name>.json".

#include "engine/assets/AssetRef.h"
#include "engine/base/Handle.h"
#include "engine/core/ScriptableObject.h"
#include "engine/math/Color.h"

namespace Engine {

class Material final : public ScriptableObject {
public:
    Color color = Color::white;

private:
    detail::LiveAsset<Material> live{this};
};

template <>
struct CustomValue<Handle<Material>> {
    static constexpr bool defined = true;
    static CustomOps Ops() { return detail::AssetRefOps<Material>("material"); }
};

}  // namespace Engine
