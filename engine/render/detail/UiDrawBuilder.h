#pragma once

// Turns the UI toolkit's draw list (canvases in sort order, their graphics in hierarchy order,
// canvas-group alpha and mask clips) and the frame's sprite renderers into vertices: images (tint,
// sprite, sliced, tiled, filled, preserved aspect) and rich-text labels (bold and italic, with an
// outline when their object has one).
//   - Overlay canvases map canvas space straight to screen pixels (y down); camera canvases are
//     projected through their camera, with items behind it left out. Both go to the screen mesh,
//     drawn over the 3D scene.
//   - World canvases and sprite renderers go to the world mesh in world space, one block per
//     canvas or sprite, which every camera draws with the scene's depth (see WorldUi.h).
//   - Particle systems on a screen canvas are drawn with it, after its graphics: each particle a
//     flat disc of its size and colour, mapped as the canvas maps its graphics.
// Vertices read either the font atlas (glyphs, and its white pixel for plain rectangles) or one
// sprite picture, so a draw only ends where the picture or the clip changes. ImGui's font atlas
// is the glyph source here. The label of the input field that takes the keys shows its selection
// as a highlight behind the text and its caret, while it blinks on, over it. The label of a
// one-line field stays on one line: a text wider than the label scrolls sideways inside it, cut at
// its edges, so that the edited field's caret stays in view, and any other shows its text from the
// start. Not API: the GL renderer and the benchmark use it.

#include <cstdint>
#include <vector>

#include <imgui.h>

#include "engine/assets/Fwd.h"
#include "engine/core/Fwd.h"
#include "engine/graphics/Fwd.h"
#include "engine/math/Rect.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/detail/PictureShapes.h"
#include "engine/render/detail/TextLayout.h"
#include "engine/ui/Fwd.h"
#include "engine/ui/UiSystem.h"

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

// Screen meshes have x, y in pixels (y down) and z 0; world meshes are in world space.
struct UiVertex {
    float position[3];
    float uv[2];
    ImU32 color;
    float fromPicture;   // 1: uv reads the draw's picture; 0: the font atlas
};

struct UiDraw {
    ImTextureID picture = nullptr;   // none: only the atlas is read
    ImVec4 clipRect;                 // screen meshes: scissor in pixels (x0, y0, x1, y1, y down)
    int clip = -1;                   // world meshes: the mask clip, an index into UiFrame::worldClips
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDraw> draws;
};

// A world canvas or a sprite renderer: its draws, in order, and where it stands for sorting.
struct WorldBlock {
    Vector3 anchor;
    int sortingOrder = 0;
    int firstDraw = 0;
    int drawCount = 0;
};

struct UiFrame {
    UiMesh screen;
    UiMesh world;
    std::vector<WorldBlock> blocks;
    std::vector<UiClip> worldClips;   // the draw list's clips, for the world draws
    // An opaque plain image on an overlay canvas covers the whole screen: nothing drawn before
    // it can show, so the screen mesh starts with it, and the scene (cameras, world canvases,
    // sprite renderers) is not drawn at all.
    bool screenCovered = false;
};

// A colour as the vertices keep it: 8 bits a channel, NaN and values outside 0..1 at the nearest end.
[[nodiscard]] ImU32 PackColor(Color color);

struct UiBuildStats {
    int items = 0;       // graphics and sprites drawn
    int vertices = 0;
    int particles = 0;   // drawn on screen canvases
};

class UiDrawBuilder final {
public:
    explicit UiDrawBuilder(FontSet& fonts);
    ~UiDrawBuilder();
    UiDrawBuilder(const UiDrawBuilder&) = delete;
    UiDrawBuilder& operator=(const UiDrawBuilder&) = delete;

    // Rebuilds the meshes for a screen of width x height pixels. The font atlas's texture id must
    // be set before.
    const UiFrame& Build(const UiDrawList& source, const std::vector<WorldSprite>& sprites, int width, int height,
                         ISpritePictures& pictures);
    [[nodiscard]] const UiBuildStats& stats() const noexcept { return lastStats; }
    // The screen mesh's labels of the last build.
    [[nodiscard]] const std::vector<ShownText>& shownTexts() const noexcept { return shown; }

private:
    void PrepareFonts(const UiDrawList& source);
    void StartBlock(Vector3 anchor, int sortingOrder);
    void EndBlock();
    void SetClip(const ImVec4& clip, int worldClip);
    [[nodiscard]] UiDraw& DrawFor(ImTextureID picture);
    [[nodiscard]] bool ClipFor(const UiDrawList& source, int clip, int batch, ImVec4& result);
    [[nodiscard]] bool MapperFor(const UiDrawList& source, int batch, const Matrix4x4& world, UiMapper& mapper);
    void DrawSprite(const WorldSprite& sprite, ISpritePictures& pictures);
    // Screen-canvas particle systems: found once a build with the batch of their canvas (-1 for a
    // canvas that has no batch), drawn when their batch is done.
    void FindScreenParticles(const UiDrawList& source);
    void DrawScreenParticles(int batch);
    void DrawParticles(const ParticleSystemRenderer& renderer, const ParticleSystem& system, const Canvas& canvas);
    void EmitDisc(ImVec2 centre, float radius, ImU32 color);
    void DrawImage(const Image& image, const UiDrawItem& item, const UiMapper& mapper, ISpritePictures& pictures);
    void DrawTiled(const Image& image, const Rect& rect, const UiMapper& mapper, ImU32 color);
    void DrawSliced(const Sprite& sprite, const SpritePicture& picture, const Rect& rect, const UiMapper& mapper,
                    ImU32 color);
    void DrawLabel(const Label& label, const UiDrawItem& item, const UiMapper& mapper);
    // The focused field that the current event system's selection is: the one that takes the keys.
    [[nodiscard]] static const InputField* FieldTakingKeys();
    // The index among the laid-out characters of the one at that byte offset of the label's text.
    [[nodiscard]] std::size_t CharacterAt(const Label& label, std::size_t offset);
    // A one-line field's text laid out wider than its label (width, local units): moves it sideways
    // so that the edited field's caret stays in view, moving no further than it must, and any other
    // field's text starts at the label's left.
    void ScrollOneLine(const InputField* field, const Label& label, float width, float pixelsPerUnit);
    // Cuts what is drawn next to the item's rectangle too, inside the clip there is.
    void ClipToRect(const UiDrawItem& item, const UiMapper& mapper, const Rect& rect);
    // The edited field's selection (behind the glyphs) and its caret (over them), in the label's
    // local space, placed by the label's layout just made.
    void DrawSelection(const InputField& field, const Label& label, const Rect& rect, const UiMapper& mapper);
    void DrawCaret(const InputField& field, const Label& label, const Rect& rect, const UiMapper& mapper,
                   float pixelsPerUnit, ImU32 color);
    // The glyphs' box in the label's local space (x0, y0, x1, y1; empty when none was drawn).
    ImVec4 EmitGlyphs(const Rect& rect, const UiMapper& mapper, Vector2 offset, const std::vector<ImU32>* colors);
    // Lays the label's runs out at fontSize, or for best fit at the largest size that fits.
    TextLayoutResult LayoutLabel(const Label& label, TextLayoutInput& input, float& shownSize);
    void RecordShown(const Label& label, const UiMapper& mapper, const Rect& rect, float size, bool wordBroken,
                     const ImVec2& glyphsLow, const ImVec2& glyphsHigh);
    // Whether the image, drawn through the overlay mapper inside clip, hides the whole screen.
    [[nodiscard]] bool CoversScreen(const Image& image, const UiDrawItem& item, const UiMapper& mapper,
                                    const ImVec4& clip) const;
    // Corners counter-clockwise from the low-x, low-y one, in the mapper's local space.
    void EmitQuad(const UiMapper& mapper, const Vector2 (&corners)[4], const ImVec2 (&uvs)[4], bool picture,
                  ImU32 color);
    void EmitRect(const UiMapper& mapper, Vector2 low, Vector2 high, ImVec2 uvLow, ImVec2 uvHigh, bool picture,
                  ImU32 color);
    void EmitFan(const UiMapper& mapper, const Rect& rect, const std::vector<Vector2>& unitPoints, bool textured,
                 ImU32 color);

    FontSet& fonts;
    UiFrame frame;
    UiMesh* mesh = nullptr;   // the one being filled
    bool blockOpen = false;
    ImTextureID itemPicture = nullptr;   // the picture of the item being drawn
    ImVec2 whiteUv;
    ImVec4 fullScreen;
    ImVec4 currentClip;
    int currentWorldClip = -1;
    int screenHeight = 0;
    int screenWidth = 0;
    std::vector<Matrix4x4> batchViewProjection;   // per batch of the source, worked out once a build
    std::vector<signed char> batchState;          // 0 not worked out, 1 has a camera, -1 none
    std::vector<ImVec4> clipCache;
    std::vector<signed char> clipState;   // 0 not worked out, 1 visible, -1 empty
    TextLayouter layouter;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextRun> runs;
    std::vector<TextRun> fittedRuns;   // the runs at a best-fit size
    std::vector<TextRun> prefixRuns;   // the runs of the text before the caret or the selection's end
    const InputField* editedField = nullptr;   // the field that takes the keys, for this build
    std::vector<const Label*> oneLineTexts;    // the labels of the one-line fields, for this build
    ObjectId scrolledField;                    // the edited field whose view is scrolled ...
    float fieldScroll = 0.0f;                  // ... by this much of its text, local units
    std::vector<ShownText> shown;
    std::vector<ImU32> runColors;
    std::vector<ImU32> outlineColors;
    std::vector<Tile> tiles;
    struct ScreenParticles {
        const ParticleSystemRenderer* renderer;
        const ParticleSystem* system;
        const Canvas* canvas;
        int batch;
    };
    std::vector<ScreenParticles> screenParticles;
    UiBuildStats lastStats;
};

}  // namespace Engine::detail
