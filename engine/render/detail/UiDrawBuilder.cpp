#include "engine/render/detail/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/render/RichText.h"
#include "engine/render/detail/FontSet.h"
#include "engine/render/detail/PictureShapes.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// Sections: mapping canvas space to the screen; the build; images; labels.

namespace Engine::detail {

// --- Section: mapping canvas space to the screen ---

// From a graphic's local space (y up) to screen pixels (y down): an affine map for an overlay
// canvas, a projection through the camera otherwise.
struct UiMapper {
    bool projected = false;
    float height = 0.0f;
    float width = 0.0f;
    // Overlay: screen = (a x + b y + tx, height - (c x + d y + ty)).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    Matrix4x4 world;
    Matrix4x4 viewProjection;

    [[nodiscard]] ImVec2 Map(float x, float y) const {
        if (!projected) return {a * x + b * y + tx, height - (c * x + d * y + ty)};
        const Vector3 point = world.MultiplyPoint3x4({x, y, 0.0f});
        const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1.0f);
        const float w = clip.w > 1e-6f ? clip.w : 1e-6f;
        return {(clip.x / w * 0.5f + 0.5f) * width, height - (clip.y / w * 0.5f + 0.5f) * height};
    }
    // Whether the local point lies in front of the camera (always for an overlay).
    [[nodiscard]] bool InFront(float x, float y) const {
        if (!projected) return true;
        const Vector3 point = world.MultiplyPoint3x4({x, y, 0.0f});
        return (viewProjection * Vector4(point.x, point.y, point.z, 1.0f)).w > 1e-4f;
    }
    [[nodiscard]] bool RectInFront(const Rect& rect) const {
        return InFront(rect.xMin(), rect.yMin()) && InFront(rect.xMax(), rect.yMin()) && InFront(rect.xMax(), rect.yMax()) &&
               InFront(rect.xMin(), rect.yMax());
    }
};

namespace {

ImU32 Pack(Color color) {
    auto channel = [](float value) -> ImU32 {
        // NaN and values outside 0..1 end at the nearest end.
        if (!(value > 0.0f)) return 0;
        if (value >= 1.0f) return 255;
        return static_cast<ImU32>(value * 255.0f + 0.5f);
    };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

ImTextureID TextureOf(const ImFontAtlas& atlas) { return atlas.TexID; }

Rect FitAspect(const Rect& rect, float aspect) {
    if (!(aspect > 0.0f) || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    Rect fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
    }
    return fitted;
}

}  // namespace

// --- Section: the build ---

UiDrawBuilder::UiDrawBuilder(FontSet& fontSet) : fonts(fontSet), list(&shared) {
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    shared.SetCircleTessellationMaxError(0.3f);
}

UiDrawBuilder::~UiDrawBuilder() = default;

bool UiDrawBuilder::MapperFor(const UiDrawList& source, int batch, const Matrix4x4& world, UiMapper& mapper) {
    const UiDrawBatch& drawBatch = source.batches[static_cast<std::size_t>(batch)];
    mapper.width = static_cast<float>(screenWidth);
    mapper.height = static_cast<float>(screenHeight);
    if (drawBatch.overlay) {
        mapper.projected = false;
        mapper.a = world.m00;
        mapper.b = world.m01;
        mapper.tx = world.m03;
        mapper.c = world.m10;
        mapper.d = world.m11;
        mapper.ty = world.m13;
        return true;
    }
    const auto at = static_cast<std::size_t>(batch);
    if (batchState[at] == 0) {
        const Camera* camera = drawBatch.camera.Get();
        batchState[at] = camera != nullptr ? 1 : -1;
        if (camera != nullptr) batchViewProjection[at] = camera->projectionMatrix() * camera->worldToCameraMatrix();
    }
    if (batchState[at] < 0) return false;
    mapper.projected = true;
    mapper.world = world;
    mapper.viewProjection = batchViewProjection[at];
    return true;
}

void UiDrawBuilder::PrepareFonts(const UiDrawList& source) {
    for (const UiDrawItem& item : source.items) {
        const auto* label = dynamic_cast<const Label*>(item.graphic.Get());
        if (label == nullptr) continue;
        if (const Font* font = label->font.Get(); font != nullptr && !font->file.empty()) fonts.Require(font->file);
    }
}

const ImDrawList& UiDrawBuilder::Build(const UiDrawList& source, int width, int height, ISpritePictures& sprites) {
    // Fonts named for the first time join the atlas before any glyph is placed with it.
    PrepareFonts(source);
    ImFontAtlas& atlas = fonts.atlas();
    atlasTexture = TextureOf(atlas);
    shared.Font = atlas.Fonts.empty() ? nullptr : atlas.Fonts[0];
    shared.FontSize = shared.Font != nullptr ? shared.Font->FontSize : 13.0f;
    shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
    shared.TexUvLines = atlas.TexUvLines;
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
    shared.ClipRectFullscreen = ImVec4(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));

    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(atlasTexture);
    currentTexture = atlasTexture;
    texturePushed = false;
    currentClip = shared.ClipRectFullscreen;
    clipPushed = false;
    batchViewProjection.assign(source.batches.size(), Matrix4x4::identity);
    batchState.assign(source.batches.size(), 0);
    clipCache.assign(source.clips.size(), ImVec4());
    clipState.assign(source.clips.size(), 0);
    lastStats = {};

    for (const UiDrawItem& item : source.items) {
        const Graphic* graphic = item.graphic.Get();
        if (graphic == nullptr || !graphic->isActiveAndEnabled() || !(item.alpha > 0.0f)) continue;
        UiMapper mapper;
        if (!MapperFor(source, item.batch, item.world, mapper)) continue;
        if (!mapper.RectInFront(item.rect)) continue;
        ImVec4 clip = shared.ClipRectFullscreen;
        if (item.clip >= 0 && !ClipFor(source, item.clip, item.batch, clip)) continue;
        SetClip(clip);
        const int verticesBefore = list.VtxBuffer.Size;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            DrawImage(*image, item, mapper, sprites);
        } else if (const auto* label = dynamic_cast<const Label*>(graphic)) {
            DrawLabel(*label, item, mapper);
        }
        if (list.VtxBuffer.Size > verticesBefore) ++lastStats.items;
    }
    if (texturePushed) list.PopTextureID();
    if (clipPushed) list.PopClipRect();
    list._PopUnusedDrawCmd();
    lastStats.vertices = list.VtxBuffer.Size;
    return list;
}

void UiDrawBuilder::SetTexture(ImTextureID texture) {
    if (texture == currentTexture) return;
    if (texturePushed) list.PopTextureID();
    texturePushed = texture != atlasTexture;
    if (texturePushed) list.PushTextureID(texture);
    currentTexture = texture;
}

void UiDrawBuilder::SetClip(const ImVec4& clip) {
    if (clip.x == currentClip.x && clip.y == currentClip.y && clip.z == currentClip.z && clip.w == currentClip.w) return;
    if (clipPushed) list.PopClipRect();
    clipPushed = true;
    list.PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), false);
    currentClip = clip;
}

// The screen rectangle of a mask clip and every mask above it; false when nothing of it shows.
bool UiDrawBuilder::ClipFor(const UiDrawList& source, int clip, int batch, ImVec4& result) {
    const auto at = static_cast<std::size_t>(clip);
    if (clipState[at] == 0) {
        const UiClip& mask = source.clips[at];
        UiMapper mapper;
        ImVec4 box = shared.ClipRectFullscreen;
        bool visible = MapperFor(source, batch, mask.world, mapper) && mapper.RectInFront(mask.rect);
        if (visible) {
            const ImVec2 corners[4] = {mapper.Map(mask.rect.xMin(), mask.rect.yMin()), mapper.Map(mask.rect.xMax(), mask.rect.yMin()),
                                       mapper.Map(mask.rect.xMax(), mask.rect.yMax()), mapper.Map(mask.rect.xMin(), mask.rect.yMax())};
            ImVec4 own(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
            for (const ImVec2& corner : corners) {
                own.x = std::min(own.x, corner.x);
                own.y = std::min(own.y, corner.y);
                own.z = std::max(own.z, corner.x);
                own.w = std::max(own.w, corner.y);
            }
            ImVec4 outer = shared.ClipRectFullscreen;
            if (mask.parent >= 0) visible = ClipFor(source, mask.parent, batch, outer);
            box = ImVec4(std::max(own.x, outer.x), std::max(own.y, outer.y), std::min(own.z, outer.z), std::min(own.w, outer.w));
            visible = visible && box.z > box.x && box.w > box.y;
        }
        clipCache[at] = box;
        clipState[at] = visible ? 1 : -1;
    }
    result = clipCache[at];
    return clipState[at] > 0;
}

void UiDrawBuilder::EmitQuad(const UiMapper& mapper, Vector2 low, Vector2 high, ImVec2 uvLow, ImVec2 uvHigh, ImU32 color) {
    if (high.x <= low.x || high.y <= low.y) return;
    list.PrimReserve(6, 4);
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 3));
    list.PrimWriteVtx(mapper.Map(low.x, low.y), uvLow, color);
    list.PrimWriteVtx(mapper.Map(high.x, low.y), ImVec2(uvHigh.x, uvLow.y), color);
    list.PrimWriteVtx(mapper.Map(high.x, high.y), uvHigh, color);
    list.PrimWriteVtx(mapper.Map(low.x, high.y), ImVec2(uvLow.x, uvHigh.y), color);
}

// A fan over points of the unit square (x right, y up) stretched over rect; the texture follows
// the points unless untextured (the atlas's white pixel).
void UiDrawBuilder::EmitFan(const UiMapper& mapper, const Rect& rect, const std::vector<Vector2>& unitPoints, bool textured,
                            ImU32 color) {
    const int count = static_cast<int>(unitPoints.size());
    if (count < 3) return;
    list.PrimReserve((count - 2) * 3, count);
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int i = 1; i + 1 < count; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    for (const Vector2 point : unitPoints) {
        const ImVec2 uv = textured ? ImVec2(point.x, 1.0f - point.y) : shared.TexUvWhitePixel;
        list.PrimWriteVtx(mapper.Map(rect.x + point.x * rect.width, rect.y + point.y * rect.height), uv, color);
    }
}

// --- Section: images ---

void UiDrawBuilder::DrawImage(const Image& image, const UiDrawItem& item, const UiMapper& mapper, ISpritePictures& sprites) {
    Color tint = image.color;
    tint.a *= item.alpha;
    if (!(tint.a > 0.0f)) return;
    const ImU32 color = Pack(tint);
    const Sprite* sprite = image.sprite.Get();
    const SpritePicture* picture = sprite != nullptr ? sprites.Find(*sprite) : nullptr;
    Rect rect = item.rect;
    if (picture != nullptr && image.preserveAspect && image.type != Image::Type::Sliced && picture->height > 0.0f) {
        rect = FitAspect(rect, picture->width / picture->height);
    }
    SetTexture(picture != nullptr ? picture->texture : atlasTexture);
    const ImVec2 white = shared.TexUvWhitePixel;

    if (image.type == Image::Type::Filled) {
        EmitFan(mapper, rect, FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()),
                picture != nullptr, color);
        return;
    }
    const bool sliced = image.type == Image::Type::Sliced && picture != nullptr &&
                        (picture->borderLeft + picture->borderRight + picture->borderTop + picture->borderBottom) > 0.0f;
    if (!sliced) {
        const Vector2 low{rect.xMin(), rect.yMin()};
        const Vector2 high{rect.xMax(), rect.yMax()};
        if (picture != nullptr) {
            EmitQuad(mapper, low, high, ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), color);
        } else {
            EmitQuad(mapper, low, high, white, white, color);
        }
        return;
    }
    // Nine parts: the border keeps its size in canvas units (one picture pixel per unit at 100
    // pixels per unit), shrunk together when the rectangle is smaller than the borders.
    const float unitsPerPixel = sprite->pixelsPerUnit > 0.0f ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    float left = picture->borderLeft * unitsPerPixel;
    float right = picture->borderRight * unitsPerPixel;
    float bottom = picture->borderBottom * unitsPerPixel;
    float top = picture->borderTop * unitsPerPixel;
    if (left + right > rect.width && left + right > 0.0f) {
        const float shrink = rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float shrink = rect.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    const float us[4] = {0.0f, picture->borderLeft / picture->width, 1.0f - picture->borderRight / picture->width, 1.0f};
    // Texture v runs down from the picture's top row.
    const float vs[4] = {1.0f, 1.0f - picture->borderBottom / picture->height, picture->borderTop / picture->height, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EmitQuad(mapper, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, ImVec2(us[column], vs[row]),
                     ImVec2(us[column + 1], vs[row + 1]), color);
        }
    }
}

// --- Section: labels ---

void UiDrawBuilder::DrawLabel(const Label& label, const UiDrawItem& item, const UiMapper& mapper) {
    if (label.text.empty() || !(label.fontSize > 0.0f)) return;
    const float alpha = label.color.a * item.alpha;
    if (!(alpha > 0.0f)) return;
    ParseRichText(label.text, label.fontSize, label.richText, runs);
    const Rect& rect = item.rect;

    // How many screen pixels one canvas unit covers here, for the choice of baked face.
    const ImVec2 origin = mapper.Map(rect.xMin(), rect.yMin());
    const ImVec2 across = mapper.Map(rect.xMin() + 1.0f, rect.yMin());
    const float pixelsPerUnit = std::hypot(across.x - origin.x, across.y - origin.y);

    TextLayoutInput input;
    input.runs = &runs;
    if (const Font* font = label.font.Get()) input.fontFile = font->file;
    input.size = {rect.width, rect.height};
    input.alignment = label.alignment;
    input.pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    layouter.Layout(input, fonts, glyphs);
    if (glyphs.empty()) return;

    SetTexture(atlasTexture);
    runColors.clear();
    for (const TextRun& run : runs) {
        Color color = run.color ? *run.color : label.color;
        color.a = (run.color ? run.color->a * label.color.a : label.color.a) * item.alpha;
        runColors.push_back(Pack(color));
    }
    // Glyphs are placed in the label's own units from its top-left corner (y down), then every new
    // vertex is carried to the screen.
    const int first = list.VtxBuffer.Size;
    for (const PlacedGlyph& glyph : glyphs) {
        glyph.font->RenderChar(&list, glyph.size, ImVec2(glyph.x, glyph.y), runColors[static_cast<std::size_t>(glyph.run)],
                               glyph.character);
    }
    const float left = rect.xMin();
    const float top = rect.yMax();
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImDrawVert& vertex = list.VtxBuffer[i];
        vertex.pos = mapper.Map(left + vertex.pos.x, top - vertex.pos.y);
    }
}

}  // namespace Engine::detail
