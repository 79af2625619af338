#pragma once

// Turns the UI toolkit's draw list (canvases in sort order, their graphics in hierarchy order,
// canvas-group alpha and mask clips) into one ImGui draw list in screen pixels, y down: images
// (tint, sprite, sliced, filled, preserved aspect) and rich-text labels. ImGui is only the drawing
// backend here: vertices, indices, textures and scissor rectangles. Overlay canvases map canvas
// space straight to pixels; camera and world canvases are projected through their camera, with
// items behind it left out. Not API: the GL renderer and the benchmark use it.

#include <memory>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/math/Rect.h"
#include "engine/render/detail/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Engine::detail {

class FontSet;
struct UiMapper;

// A sprite's picture as the GPU holds it.
struct SpritePicture {
    ImTextureID texture = nullptr;
    float width = 0.0f;    // pixels
    float height = 0.0f;
    float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;   // pixels
};

class ISpritePictures {
public:
    virtual ~ISpritePictures() = default;
    // nullptr when the sprite has no usable picture (it is drawn as a plain tinted rectangle).
    [[nodiscard]] virtual const SpritePicture* Find(const Sprite& sprite) = 0;
};

struct UiBuildStats {
    int items = 0;       // graphics drawn
    int vertices = 0;
};

class UiDrawBuilder final {
public:
    explicit UiDrawBuilder(FontSet& fonts);
    ~UiDrawBuilder();
    UiDrawBuilder(const UiDrawBuilder&) = delete;
    UiDrawBuilder& operator=(const UiDrawBuilder&) = delete;

    // Rebuilds the draw list for a screen of width x height pixels. The font atlas's texture id
    // must be set before.
    const ImDrawList& Build(const UiDrawList& source, int width, int height, ISpritePictures& sprites);
    [[nodiscard]] const UiBuildStats& stats() const noexcept { return lastStats; }

private:
    void PrepareFonts(const UiDrawList& source);
    void SetTexture(ImTextureID texture);
    void SetClip(const ImVec4& clip);
    [[nodiscard]] bool ClipFor(const UiDrawList& source, int clip, int batch, ImVec4& result);
    void DrawImage(const Image& image, const UiDrawItem& item, const UiMapper& mapper, ISpritePictures& sprites);
    void DrawLabel(const Label& label, const UiDrawItem& item, const UiMapper& mapper);
    void EmitQuad(const UiMapper& mapper, Vector2 low, Vector2 high, ImVec2 uvLow, ImVec2 uvHigh, ImU32 color);
    void EmitFan(const UiMapper& mapper, const Rect& rect, const std::vector<Vector2>& unitPoints, bool textured, ImU32 color);
    [[nodiscard]] bool MapperFor(const UiDrawList& source, int batch, const Matrix4x4& world, UiMapper& mapper);

    FontSet& fonts;
    ImDrawListSharedData shared;
    ImDrawList list;
    ImTextureID atlasTexture = nullptr;
    ImTextureID currentTexture = nullptr;
    bool texturePushed = false;
    ImVec4 currentClip;
    bool clipPushed = false;
    int screenHeight = 0;
    int screenWidth = 0;
    std::vector<Matrix4x4> batchViewProjection;   // per batch of the source, worked out once a build
    std::vector<signed char> batchState;          // 0 not worked out, 1 has a camera, -1 none
    std::vector<ImVec4> clipCache;
    std::vector<signed char> clipState;   // 0 not worked out, 1 visible, -1 empty
    TextLayouter layouter;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextRun> runs;
    std::vector<ImU32> runColors;
    UiBuildStats lastStats;
};

}  // namespace Engine::detail
