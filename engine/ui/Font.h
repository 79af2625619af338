#pragma once

// A font asset of the UI's rich-text labels: a name and optionally the font file (relative to the
// assets folder) the renderer uses; without one the renderer's default font is used.

#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/ScriptableObject.h"

namespace Engine {

class Font final : public ScriptableObject {
public:
    Font() = default;
    explicit Font(std::string fontName, std::string fontFile = {}) : file(std::move(fontFile)) {
        SetName(std::move(fontName));
    }

    std::string file;

private:
    detail::LiveAsset<Font> live{this};
};

// Fields of this type are written as the asset's name (see AssetRef.h).
template <>
struct CustomValue<Handle<Font>> {
    static constexpr bool defined = true;
    static CustomOps Ops() { return detail::AssetRefOps<Font>("font"); }
};

}  // namespace Engine
