#include "engine/render/detail/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/RichText.h"
#include "engine/render/detail/FontSet.h"
#include "engine/render/detail/ParticleLooks.h"
#include "engine/render/detail/UiMapper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"

// Sections: mapping and clips; the build; vertices; sprite renderers; screen particles; labels. Images are drawn in
// UiDrawBuilderImages.cpp, a text field's caret and selection in UiDrawBuilderCaret.cpp.

namespace Engine::detail {
namespace {

// How far an italic glyph leans: its top moves right by this much of its height above the baseline.
constexpr float italicSlant = 0.21f;

bool SameRect(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

ImU32 PackColor(Color color) {
    auto channel = [](float value) -> ImU32 {
        // NaN and values outside 0..1 end at the nearest end.
        if (!(value > 0.0f)) return 0;
        if (value >= 1.0f) return 255;
        return static_cast<ImU32>(std::lround(value * 255.0f));
    };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// --- Section: mapping and clips ---

UiDrawBuilder::UiDrawBuilder(FontSet& fontSet) : fonts(fontSet) {}

UiDrawBuilder::~UiDrawBuilder() = default;

bool UiDrawBuilder::MapperFor(const UiDrawList& source, int batch, const Matrix4x4& world, UiMapper& mapper) {
    const UiDrawBatch& drawBatch = source.batches[static_cast<std::size_t>(batch)];
    mapper.width = static_cast<float>(screenWidth);
    mapper.height = static_cast<float>(screenHeight);
    if (drawBatch.overlay) {
        mapper.mode = UiMapper::Mode::Overlay;
        mapper.a = world.m00;
        mapper.b = world.m01;
        mapper.tx = world.m03;
        mapper.c = world.m10;
        mapper.d = world.m11;
        mapper.ty = world.m13;
        return true;
    }
    const bool inWorld = drawBatch.renderMode == RenderMode::WorldSpace;
    const auto at = static_cast<std::size_t>(batch);
    if (batchState[at] == 0) {
        const Camera* camera = drawBatch.camera.Get();
        if (camera == nullptr && inWorld) {
            // Any camera judges text sizes well enough; every camera draws the canvas.
            const std::vector<Camera*> cameras = Camera::allCameras();
            if (!cameras.empty()) camera = cameras.front();
        }
        batchState[at] = camera != nullptr ? 1 : -1;
        if (camera != nullptr) batchViewProjection[at] = camera->projectionMatrix() * camera->worldToCameraMatrix();
    }
    mapper.world = world;
    mapper.hasCamera = batchState[at] > 0;
    if (mapper.hasCamera) mapper.viewProjection = batchViewProjection[at];
    mapper.mode = inWorld ? UiMapper::Mode::World : UiMapper::Mode::Projected;
    return inWorld || mapper.hasCamera;
}

// The screen rectangle of a mask clip and every mask above it; false when nothing of it shows.
bool UiDrawBuilder::ClipFor(const UiDrawList& source, int clip, int batch, ImVec4& result) {
    const auto at = static_cast<std::size_t>(clip);
    if (clipState[at] == 0) {
        const UiClip& mask = source.clips[at];
        UiMapper mapper;
        ImVec4 box = fullScreen;
        bool visible = MapperFor(source, batch, mask.world, mapper) && mapper.RectInFront(mask.rect);
        if (visible) {
            box = ScreenBox(mapper, mask.rect);
            ImVec4 outer = fullScreen;
            if (mask.parent >= 0) visible = ClipFor(source, mask.parent, batch, outer);
            box = ImVec4(std::max(box.x, outer.x), std::max(box.y, outer.y), std::min(box.z, outer.z),
                         std::min(box.w, outer.w));
            visible = visible && box.z > box.x && box.w > box.y;
        }
        clipCache[at] = box;
        clipState[at] = visible ? 1 : -1;
    }
    result = clipCache[at];
    return clipState[at] > 0;
}

// --- Section: the build ---

void UiDrawBuilder::PrepareFonts(const UiDrawList& source) {
    for (const UiDrawItem& item : source.items) {
        const auto* label = dynamic_cast<const Label*>(item.graphic.Get());
        if (label == nullptr) continue;
        if (const Font* font = label->font.Get(); font != nullptr && !font->file.empty()) fonts.Require(font->file);
    }
}

const UiFrame& UiDrawBuilder::Build(const UiDrawList& source, const std::vector<WorldSprite>& sprites, int width,
                                    int height, ISpritePictures& pictures) {
    // Fonts named for the first time join the atlas before any glyph is placed with it.
    PrepareFonts(source);
    whiteUv = fonts.atlas().TexUvWhitePixel;
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
    fullScreen = ImVec4(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    for (UiMesh* each : {&frame.screen, &frame.world}) {
        each->vertices.clear();
        each->indices.clear();
        each->draws.clear();
    }
    frame.blocks.clear();
    frame.screenCovered = false;
    shown.clear();
    frame.worldClips = source.clips;
    batchViewProjection.assign(source.batches.size(), Matrix4x4::identity);
    batchState.assign(source.batches.size(), 0);
    clipCache.assign(source.clips.size(), ImVec4());
    clipState.assign(source.clips.size(), 0);
    lastStats = {};
    editedField = FieldTakingKeys();
    oneLineTexts.clear();
    for (const InputField* field : InputField::allEnabled()) {
        const Label* text = field->textComponent.Get();
        if (text != nullptr && field->lineType == InputField::LineType::SingleLine) oneLineTexts.push_back(text);
    }

    FindScreenParticles(source);
    int blockBatch = -1;
    int itemBatch = -1;
    for (const UiDrawItem& item : source.items) {
        if (item.batch != itemBatch) {
            // The particles of a canvas go over its graphics, under the canvases after it.
            DrawScreenParticles(itemBatch);
            itemBatch = item.batch;
        }
        const Graphic* graphic = item.graphic.Get();
        if (graphic == nullptr || !graphic->isActiveAndEnabled() || !(item.alpha > 0.0f)) continue;
        UiMapper mapper;
        if (!MapperFor(source, item.batch, item.world, mapper)) continue;
        if (!mapper.RectInFront(item.rect)) continue;
        if (mapper.mode == UiMapper::Mode::World) {
            if (item.batch != blockBatch) {
                const Canvas* canvas = source.batches[static_cast<std::size_t>(item.batch)].canvas.Get();
                StartBlock(canvas != nullptr ? canvas->transform().position() : item.world.GetPosition(),
                           source.batches[static_cast<std::size_t>(item.batch)].sortingOrder);
                blockBatch = item.batch;
            }
            SetClip(fullScreen, item.clip);
        } else {
            EndBlock();
            blockBatch = -1;
            mesh = &frame.screen;
            ImVec4 clip = fullScreen;
            if (item.clip >= 0 && !ClipFor(source, item.clip, item.batch, clip)) continue;
            SetClip(clip, -1);
            // Overlay canvases come after every other one in the list, so a cover hides all
            // that was built so far, world blocks included.
            if (const auto* image = dynamic_cast<const Image*>(graphic);
                image != nullptr && CoversScreen(*image, item, mapper, clip)) {
                for (UiMesh* each : {&frame.screen, &frame.world}) {
                    each->vertices.clear();
                    each->indices.clear();
                    each->draws.clear();
                }
                frame.blocks.clear();
                shown.clear();
                frame.screenCovered = true;
                lastStats.items = 0;
                lastStats.particles = 0;
            }
        }
        const std::size_t verticesBefore = mesh->vertices.size();
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            DrawImage(*image, item, mapper, pictures);
        } else if (const auto* label = dynamic_cast<const Label*>(graphic)) {
            DrawLabel(*label, item, mapper);
        }
        if (mesh->vertices.size() > verticesBefore) ++lastStats.items;
    }
    DrawScreenParticles(itemBatch);
    // Those of canvases without a graphic in the list: over every canvas.
    for (const ScreenParticles& each : screenParticles) DrawParticles(*each.renderer, *each.system, *each.canvas);
    screenParticles.clear();
    for (const WorldSprite& sprite : sprites) {
        if (frame.screenCovered) break;
        StartBlock(sprite.world.GetPosition(), sprite.sortingOrder);
        SetClip(fullScreen, -1);
        const std::size_t verticesBefore = mesh->vertices.size();
        DrawSprite(sprite, pictures);
        if (mesh->vertices.size() > verticesBefore) ++lastStats.items;
    }
    EndBlock();
    mesh = nullptr;
    editedField = nullptr;
    lastStats.vertices = static_cast<int>(frame.screen.vertices.size() + frame.world.vertices.size());
    return frame;
}

bool UiDrawBuilder::CoversScreen(const Image& image, const UiDrawItem& item, const UiMapper& mapper,
                                 const ImVec4& clip) const {
    // Only a plain rectangle is known to be opaque everywhere: a picture may have clear pixels,
    // and a filled image shows a part of itself.
    if (mapper.mode != UiMapper::Mode::Overlay || image.sprite.Get() != nullptr || image.type == Image::Type::Filled)
        return false;
    const float alpha = image.color.a * image.tintColor().a * item.alpha;
    if (!(alpha >= 1.0f) || !SameRect(clip, fullScreen)) return false;
    // A turned rectangle's box is larger than the rectangle, unless it turned by right angles.
    const bool axisAligned = (mapper.b == 0.0f && mapper.c == 0.0f) || (mapper.a == 0.0f && mapper.d == 0.0f);
    if (!axisAligned) return false;
    const ImVec4 box = ScreenBox(mapper, item.rect);
    return box.x <= 0.0f && box.y <= 0.0f && box.z >= fullScreen.z && box.w >= fullScreen.w;
}

void UiDrawBuilder::StartBlock(Vector3 anchor, int sortingOrder) {
    EndBlock();
    mesh = &frame.world;
    WorldBlock block;
    block.anchor = anchor;
    block.sortingOrder = sortingOrder;
    block.firstDraw = static_cast<int>(frame.world.draws.size());
    frame.blocks.push_back(block);
    blockOpen = true;
}

void UiDrawBuilder::EndBlock() {
    if (!blockOpen) return;
    blockOpen = false;
    WorldBlock& block = frame.blocks.back();
    block.drawCount = static_cast<int>(frame.world.draws.size()) - block.firstDraw;
    if (block.drawCount == 0) frame.blocks.pop_back();
}

void UiDrawBuilder::SetClip(const ImVec4& clip, int worldClip) {
    currentClip = clip;
    currentWorldClip = worldClip;
}

void UiDrawBuilder::ClipToRect(const UiDrawItem& item, const UiMapper& mapper, const Rect& rect) {
    if (mapper.mode == UiMapper::Mode::World) {
        // A world canvas is cut where every camera sees the rectangle, as a mask is.
        frame.worldClips.push_back({item.world, rect, currentWorldClip});
        SetClip(currentClip, static_cast<int>(frame.worldClips.size()) - 1);
        return;
    }
    const ImVec4 box = ScreenBox(mapper, rect);
    SetClip(ImVec4(std::max(box.x, currentClip.x), std::max(box.y, currentClip.y), std::min(box.z, currentClip.z),
                   std::min(box.w, currentClip.w)),
            currentWorldClip);
}

// --- Section: vertices ---

// The draw the next vertices join: the last one while its clip and picture fit (one that read
// only the atlas takes the picture on), else a new one.
UiDraw& UiDrawBuilder::DrawFor(ImTextureID picture) {
    std::vector<UiDraw>& draws = mesh->draws;
    const auto at = static_cast<std::uint32_t>(mesh->indices.size());
    const int blockStart = mesh == &frame.world && !frame.blocks.empty() ? frame.blocks.back().firstDraw : 0;
    if (static_cast<int>(draws.size()) > blockStart) {
        UiDraw& last = draws.back();
        const bool sameClip =
            mesh == &frame.world ? last.clip == currentWorldClip : SameRect(last.clipRect, currentClip);
        if (sameClip && last.firstIndex + last.indexCount == at &&
            (picture == nullptr || last.picture == nullptr || last.picture == picture)) {
            if (picture != nullptr) last.picture = picture;
            return last;
        }
    }
    draws.push_back({picture, currentClip, currentWorldClip, at, 0});
    return draws.back();
}

void UiDrawBuilder::EmitQuad(const UiMapper& mapper, const Vector2 (&corners)[4], const ImVec2 (&uvs)[4], bool picture,
                             ImU32 color) {
    UiDraw& draw = DrawFor(picture ? itemPicture : nullptr);
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = mapper.Map(corners[i].x, corners[i].y);
        mesh->vertices.push_back({{p.x, p.y, p.z}, {uvs[i].x, uvs[i].y}, color, picture ? 1.0f : 0.0f});
    }
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    draw.indexCount += 6;
}

// A rectangle from low to high (local, y up); uvLow goes with the low corner.
void UiDrawBuilder::EmitRect(const UiMapper& mapper, Vector2 low, Vector2 high, ImVec2 uvLow, ImVec2 uvHigh,
                             bool picture, ImU32 color) {
    if (high.x <= low.x || high.y <= low.y) return;
    const Vector2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const ImVec2 uvs[4] = {uvLow, {uvHigh.x, uvLow.y}, uvHigh, {uvLow.x, uvHigh.y}};
    EmitQuad(mapper, corners, uvs, picture, color);
}

// A fan over points of the unit square (x right, y up) stretched over rect; the picture follows
// the points unless untextured (the atlas's white pixel).
void UiDrawBuilder::EmitFan(const UiMapper& mapper, const Rect& rect, const std::vector<Vector2>& unitPoints,
                            bool textured, ImU32 color) {
    const int count = static_cast<int>(unitPoints.size());
    if (count < 3) return;
    UiDraw& draw = DrawFor(textured ? itemPicture : nullptr);
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (int i = 1; i + 1 < count; ++i) {
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i) + 1});
    }
    for (const Vector2 point : unitPoints) {
        const ImVec2 uv = textured ? ImVec2(point.x, 1.0f - point.y) : whiteUv;
        const Vector3 p = mapper.Map(rect.x + point.x * rect.width, rect.y + point.y * rect.height);
        mesh->vertices.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, color, textured ? 1.0f : 0.0f});
    }
    draw.indexCount += static_cast<std::uint32_t>((count - 2) * 3);
}

// --- Section: sprite renderers ---

void UiDrawBuilder::DrawSprite(const WorldSprite& sprite, ISpritePictures& pictures) {
    const Sprite* asset = sprite.sprite.Get();
    if (asset == nullptr) return;
    const SpritePicture* picture = pictures.Find(*asset);
    itemPicture = picture != nullptr ? picture->texture : nullptr;
    UiMapper mapper;
    mapper.mode = UiMapper::Mode::World;
    mapper.world = sprite.world;
    const Vector2 half = sprite.size * 0.5f;
    // Texture v runs down from the picture's top row; a flip swaps the ends of an axis.
    ImVec2 uvLow(sprite.flipX ? 1.0f : 0.0f, sprite.flipY ? 0.0f : 1.0f);
    ImVec2 uvHigh(sprite.flipX ? 0.0f : 1.0f, sprite.flipY ? 1.0f : 0.0f);
    if (picture == nullptr) uvLow = uvHigh = whiteUv;
    EmitRect(mapper, {-half.x, -half.y}, {half.x, half.y}, uvLow, uvHigh, picture != nullptr, PackColor(sprite.color));
}

// --- Section: screen particles ---

void UiDrawBuilder::FindScreenParticles(const UiDrawList& source) {
    screenParticles.clear();
    for (const ParticleSystemRenderer* renderer : ParticleSystemRenderer::allEnabled()) {
        const ParticleSystem* system = renderer->GetComponent<ParticleSystem>();
        if (system == nullptr || !system->isActiveAndEnabled() || system->particles().empty()) continue;
        const Canvas* canvas = ScreenCanvasOf(*system);
        if (canvas == nullptr) continue;
        // The batch of the nearest canvas above that has one (a nested canvas sorts with its root
        // unless it overrides sorting).
        int batch = -1;
        for (const Canvas* at = canvas; at != nullptr && batch < 0;) {
            for (std::size_t b = 0; b < source.batches.size() && batch < 0; ++b) {
                if (source.batches[b].canvas.Get() == at) batch = static_cast<int>(b);
            }
            const Transform* above = at->transform().parent();
            at = above != nullptr ? above->GetComponentInParent<Canvas>() : nullptr;
        }
        screenParticles.push_back({renderer, system, canvas, batch});
    }
}

void UiDrawBuilder::DrawScreenParticles(int batch) {
    if (batch < 0) return;
    std::erase_if(screenParticles, [this, batch](const ScreenParticles& each) {
        if (each.batch != batch) return false;
        DrawParticles(*each.renderer, *each.system, *each.canvas);
        return true;
    });
}

void UiDrawBuilder::DrawParticles(const ParticleSystemRenderer& renderer, const ParticleSystem& system,
                                  const Canvas& canvas) {
    EndBlock();
    mesh = &frame.screen;
    SetClip(fullScreen, -1);
    const Canvas& root = canvas.rootCanvas();
    const Camera* camera = root.renderMode == RenderMode::ScreenSpaceCamera ? root.eventCamera() : nullptr;
    Matrix4x4 viewProjection;
    Vector3 right = Vector3::right;
    if (camera != nullptr) {
        viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        right = camera->transform().right();
    }
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // An overlay's world space is the screen's pixels, y up; a camera canvas is seen through its camera.
    auto toScreen = [&](Vector3 point, ImVec2& screen) {
        if (camera == nullptr) {
            screen = ImVec2(point.x, h - point.y);
            return true;
        }
        const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1.0f);
        if (!(clip.w > 1e-4f)) return false;
        screen = ImVec2((clip.x / clip.w * 0.5f + 0.5f) * w, h - (clip.y / clip.w * 0.5f + 0.5f) * h);
        return true;
    };
    const Matrix4x4 world = system.transform().localToWorldMatrix();
    const float sizeScale = ParticleSizeScale(world);
    for (const Particle& particle : system.particles()) {
        const float size = particle.startSize * sizeScale;
        if (!(size > 0.0f)) continue;
        const Color color = ParticleColor(particle, renderer);
        if (!(color.a > 0.0f)) continue;
        const Vector3 centre = world.MultiplyPoint3x4(particle.position);
        ImVec2 middle;
        ImVec2 edge;
        if (!toScreen(centre, middle) || !toScreen(centre + right * (size * 0.5f), edge)) continue;
        const float radius = std::hypot(edge.x - middle.x, edge.y - middle.y);
        if (!std::isfinite(radius) || !std::isfinite(middle.x) || !std::isfinite(middle.y)) continue;
        EmitDisc(middle, radius, PackColor(color));
        ++lastStats.particles;
    }
}

void UiDrawBuilder::EmitDisc(ImVec2 centre, float radius, ImU32 color) {
    // Facets of about 4 pixels, between 8 and 32 of them (clamped before the cast: a huge disc
    // would not fit an int).
    const int segments = static_cast<int>(std::clamp(radius * 6.2832f / 4.0f, 8.0f, 32.0f));
    UiDraw& draw = DrawFor(nullptr);
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.push_back({{centre.x, centre.y, 0.0f}, {whiteUv.x, whiteUv.y}, color, 0.0f});
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(segments);
        mesh->vertices.push_back({{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0f},
                                  {whiteUv.x, whiteUv.y},
                                  color,
                                  0.0f});
        const auto next = static_cast<std::uint32_t>((i + 1) % segments);
        mesh->indices.insert(mesh->indices.end(), {base, base + 1 + static_cast<std::uint32_t>(i), base + 1 + next});
    }
    draw.indexCount += static_cast<std::uint32_t>(segments * 3);
}

// --- Section: labels ---

TextLayoutResult UiDrawBuilder::LayoutLabel(const Label& label, TextLayoutInput& input, float& shownSize) {
    shownSize = label.fontSize;
    input.runs = &runs;
    TextLayoutResult result = layouter.Layout(input, fonts, glyphs);
    if (!label.bestFit || result.FitsIn(input.size)) return result;
    // Both sizes come from scene data: a smallest size that is no number or not above 0 means 1,
    // and the search stays below a size no screen needs, so whole sizes stay in range.
    constexpr float largestSearched = 4096.0f;
    const float largest = std::min(label.fontSize, largestSearched);
    const float smallest =
        label.bestFitMinSize > 0.0f && std::isfinite(label.bestFitMinSize) ? label.bestFitMinSize : 1.0f;
    if (smallest >= largest) return result;
    const auto layoutAt = [&](float size) {
        const float factor = size / label.fontSize;
        fittedRuns = runs;
        for (TextRun& run : fittedRuns) run.size *= factor;
        input.runs = &fittedRuns;
        return layouter.Layout(input, fonts, glyphs);
    };
    // Whole sizes below fontSize, the largest that fits; a text gets no wider or taller as it
    // shrinks, so the sizes that fit are those up to some size.
    int low = static_cast<int>(std::ceil(smallest));
    int high = static_cast<int>(std::ceil(largest)) - 1;
    float best = smallest;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (layoutAt(static_cast<float>(middle)).FitsIn(input.size)) {
            best = static_cast<float>(middle);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    shownSize = best;
    return layoutAt(best);
}

void UiDrawBuilder::RecordShown(const Label& label, const UiMapper& mapper, const Rect& rect, float size,
                                bool wordBroken, const ImVec2& glyphsLow, const ImVec2& glyphsHigh) {
    if (mesh != &frame.screen) return;
    // Screen boxes are y down; what is recorded counts from the bottom, as the engine's screen does.
    const auto upright = [this](const ImVec4& box) {
        return Rect(box.x, static_cast<float>(screenHeight) - box.w, box.z - box.x, box.w - box.y);
    };
    const Rect glyphBox(glyphsLow.x, glyphsLow.y, glyphsHigh.x - glyphsLow.x, glyphsHigh.y - glyphsLow.y);
    ShownText text;
    // A handle only names the label; nothing is changed through it here.
    text.label = Handle<Label>(const_cast<Label*>(&label));
    text.rect = upright(ScreenBox(mapper, rect));
    text.glyphs = upright(ScreenBox(mapper, glyphBox));
    text.fontSize = size;
    text.wordBroken = wordBroken;
    shown.push_back(text);
}

void UiDrawBuilder::DrawLabel(const Label& label, const UiDrawItem& item, const UiMapper& mapper) {
    const InputField* field =
        editedField != nullptr && editedField->textComponent.Get() == &label ? editedField : nullptr;
    if ((label.text.empty() && field == nullptr) || !(label.fontSize > 0.0f)) return;
    const Color tint = label.tintColor();
    const Color base = label.color * tint;
    const float alpha = base.a * item.alpha;
    if (!(alpha > 0.0f)) return;
    if (label.text.empty()) {
        // An empty field's caret stands where a line of its text would.
        runs.assign(1, TextRun{" ", false, false, std::nullopt, label.fontSize});
    } else {
        ParseRichText(label.text, label.fontSize, label.richText, runs);
    }
    const Rect& rect = item.rect;

    TextLayoutInput input;
    if (const Font* font = label.font.Get()) input.fontFile = font->file;
    input.size = {rect.width, rect.height};
    input.alignment = label.alignment;
    input.pixelsPerUnit = mapper.PixelsPerUnit(rect);
    const bool oneLine = std::find(oneLineTexts.begin(), oneLineTexts.end(), &label) != oneLineTexts.end();
    input.wrap = !oneLine;
    float shownSize = label.fontSize;
    const TextLayoutResult laidOut = LayoutLabel(label, input, shownSize);
    if (glyphs.empty() && field == nullptr) return;
    // From here on the runs are those the glyphs were laid out with.
    if (input.runs == &fittedRuns) runs.swap(fittedRuns);
    const bool scrolled = oneLine && laidOut.width > rect.width;
    const ImVec4 outerClip = currentClip;
    const int outerWorldClip = currentWorldClip;
    if (scrolled) {
        ScrollOneLine(field, label, rect.width, input.pixelsPerUnit);
        ClipToRect(item, mapper, rect);
    }

    runColors.clear();
    for (const TextRun& run : runs) {
        Color color = run.color ? *run.color * tint : base;
        color.a = (run.color ? run.color->a * base.a : base.a) * item.alpha;
        runColors.push_back(PackColor(color));
    }
    if (field != nullptr) DrawSelection(*field, label, rect, mapper);
    outlineColors.resize(runColors.size());
    // An outline goes under the text: the same glyphs moved along each diagonal and each axis, in
    // its colour. The diagonals alone part at a stroke's ends wherever the distance is more than
    // half the stroke, and a "+" reads as a "#"; the axes close the ring there.
    const Outline* outline = label.GetComponent<Outline>();
    if (outline != nullptr && outline->enabled()) {
        const Vector2 d = outline->effectDistance;
        for (std::size_t run = 0; run < runs.size(); ++run) {
            const float textAlpha = static_cast<float>((runColors[run] >> IM_COL32_A_SHIFT) & 0xFFu) / 255.0f;
            Color border = outline->effectColor;
            border.a *= outline->useGraphicAlpha ? textAlpha : item.alpha;
            outlineColors[run] = PackColor(border);
        }
        constexpr Vector2 ring[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f},
                                    {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f},  {0.0f, -1.0f}};
        for (const Vector2 way : ring) (void)EmitGlyphs(rect, mapper, {d.x * way.x, d.y * way.y}, &outlineColors);
    }
    ImVec4 ink = EmitGlyphs(rect, mapper, Vector2::zero, nullptr);
    if (scrolled) {
        // What shows of a scrolled text is what its rectangle lets through; the caret is not cut.
        SetClip(outerClip, outerWorldClip);
        ink = ImVec4(std::max(ink.x, rect.xMin()), std::max(ink.y, rect.yMin()), std::min(ink.z, rect.xMax()),
                     std::min(ink.w, rect.yMax()));
    }
    if (ink.x <= ink.z) RecordShown(label, mapper, rect, shownSize, laidOut.wordBroken, {ink.x, ink.y}, {ink.z, ink.w});
    if (field != nullptr && field->caretVisible()) {
        Color caretColor = base;
        caretColor.a = alpha;
        DrawCaret(*field, label, rect, mapper, input.pixelsPerUnit, PackColor(caretColor));
    }
}

// Glyphs are placed in the label's own units from its top-left corner (y down); each quad is
// carried to the label's local space (moved by offset), an italic one leaning right about its
// baseline. Colours come from the runs, or from colors when given.
ImVec4 UiDrawBuilder::EmitGlyphs(const Rect& rect, const UiMapper& mapper, Vector2 offset,
                                 const std::vector<ImU32>* colors) {
    const float left = rect.xMin() + offset.x;
    const float top = rect.yMax() + offset.y;
    ImVec4 ink(Mathf::Infinity, Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity);
    for (const PlacedGlyph& placed : glyphs) {
        const ImFontGlyph* glyph = placed.font->FindGlyph(placed.character);
        if (glyph == nullptr || glyph->Visible == 0) continue;
        ImU32 color = (colors != nullptr ? *colors : runColors)[static_cast<std::size_t>(placed.run)];
        if (glyph->Colored != 0 && colors == nullptr) color |= ~IM_COL32_A_MASK;
        const float scale = placed.size / placed.font->FontSize;
        const float x = std::floor(placed.x);
        const float y = std::floor(placed.y);
        const float x0 = x + glyph->X0 * scale;
        const float x1 = x + glyph->X1 * scale;
        const float y0 = y + glyph->Y0 * scale;
        const float y1 = y + glyph->Y1 * scale;
        float leanBottom = 0.0f;
        float leanTop = 0.0f;
        if (runs[static_cast<std::size_t>(placed.run)].italic) {
            const float baseline = y + placed.font->Ascent * scale;
            leanBottom = (baseline - y1) * italicSlant;
            leanTop = (baseline - y0) * italicSlant;
        }
        const Vector2 corners[4] = {{left + x0 + leanBottom, top - y1},
                                    {left + x1 + leanBottom, top - y1},
                                    {left + x1 + leanTop, top - y0},
                                    {left + x0 + leanTop, top - y0}};
        for (const Vector2& corner : corners) {
            ink = ImVec4(std::min(ink.x, corner.x), std::min(ink.y, corner.y), std::max(ink.z, corner.x),
                         std::max(ink.w, corner.y));
        }
        const ImVec2 uvs[4] = {{glyph->U0, glyph->V1},
                               {glyph->U1, glyph->V1},
                               {glyph->U1, glyph->V0},
                               {glyph->U0, glyph->V0}};
        EmitQuad(mapper, corners, uvs, false, color);
    }
    return ink;
}

}  // namespace Engine::detail
