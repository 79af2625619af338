#pragma once

// A picture asset shared by UI images and sprite renderers: a name, its size in pixels, how many
// pixels make one world unit, and optionally the image file (relative to the assets folder) a
// renderer draws it from. Without a file a renderer fills the rectangle with the tint colour.
// Packaged sprites are data assets ("Resources/<name>.json"); code may also make its own.

#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/ScriptableObject.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Sprite final : public ScriptableObject {
public:
    Sprite() = default;
    Sprite(std::string spriteName, Vector2 pixelSize, std::string imageFile = {})
        : size(pixelSize), file(std::move(imageFile)) {
        SetName(std::move(spriteName));
    }

    Vector2 size{100.0f, 100.0f};   // pixels
    float pixelsPerUnit = 100.0f;
    std::string file;               // empty: no image file

private:
    detail::LiveAsset<Sprite> live{this};
};

// Fields of this type are written as the asset's name (see AssetRef.h).
template <>
struct CustomValue<Handle<Sprite>> {
    static constexpr bool defined = true;
    static CustomOps Ops() { return detail::AssetRefOps<Sprite>("sprite"); }
};

}  // namespace Engine
