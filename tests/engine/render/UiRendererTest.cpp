// The UI as drawn: canvases in sort order, images (tint, sprite pictures, fill, aspect), canvas
// group alpha, masks, rich-text labels, and canvases seen through a camera. Overlay canvases here
// have scale 1 on the 540 x 960 window, so canvas units are pixels.

#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"
#include "RenderFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;
using RenderTests::Near;
using RenderTests::Picture;
using RenderTests::RenderFixture;
using RenderTests::Rgb;
using RenderTests::Show;

// The window's centre in screen pixels, where an overlay canvas's centred children sit.
constexpr Vector2 centre{270.0f, 480.0f};

Image& AddImage(Engine::Transform& parent, Vector2 position, Vector2 size, Color color) {
    Engine::RectTransform& rect = TestSupport::MakeImageRect("Image", parent, position, size);
    Image& image = *rect.gameObject().GetComponent<Image>();
    image.color = color;
    return image;
}

Engine::Label& AddLabel(Engine::Transform& parent, const std::string& text, Vector2 size, Color color) {
    Engine::RectTransform& rect = TestSupport::MakeRect("Label", parent, Vector2::zero, size);
    auto& label = rect.gameObject().AddComponent<Engine::Label>();
    label.text = text;
    label.color = color;
    label.fontSize = 40.0f;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    return label;
}

int CountPixels(const Picture& shot, bool (*matches)(Rgb)) {
    int count = 0;
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) count += matches(shot.AtRow(x, row)) ? 1 : 0;
    }
    return count;
}

// Faults caught: canvases drawn in creation order instead of sort order.
TEST(UiRenderer, CanvasesDrawInSortOrder) {
    struct Case {
        int greenOrder;
        int redOrder;
        Color expected;
    };
    const Case cases[] = {{1, 0, Color::green}, {0, 1, Color::red}, {-5, -6, Color::green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "green " << c.greenOrder << ", red " << c.redOrder);
        RenderFixture render;
        Engine::Canvas& green = TestSupport::MakeCanvas("Green");
        green.sortingOrder = c.greenOrder;
        AddImage(green.transform(), Vector2::zero, {200, 200}, Color::green);
        Engine::Canvas& red = TestSupport::MakeCanvas("Red");
        red.sortingOrder = c.redOrder;
        AddImage(red.transform(), Vector2::zero, {200, 200}, Color::red);
        EXPECT_TRUE(Near(render.Shot().At(centre), c.expected));
    }
}

// Faults caught: group alpha ignored, fills that show the wrong part, masks that let children spill.
TEST(UiRenderer, AlphaFillAndMasks) {
    RenderFixture render;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    // Half-transparent white over the black background.
    Engine::RectTransform& faded = TestSupport::MakeRect("Faded", canvas.transform(), {-150, 300}, {100, 100});
    faded.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    AddImage(faded, Vector2::zero, {100, 100}, Color::white);
    // Blue filled half-way from the left.
    Image& filled = AddImage(canvas.transform(), {0, 0}, {200, 100}, Color::blue);
    filled.type = Image::Type::Filled;
    filled.fillMethod = Image::FillMethod::Horizontal;
    filled.SetFillAmount(0.5f);
    // A red child twice the size of its mask.
    Engine::RectTransform& mask = TestSupport::MakeRect("Mask", canvas.transform(), {0, -300}, {100, 100});
    mask.gameObject().AddComponent<Engine::RectMask>();
    AddImage(mask, Vector2::zero, {200, 200}, Color::red);

    const Picture shot = render.Shot();
    EXPECT_TRUE(Near(shot.At({centre.x - 150, centre.y + 300}), {0.5f, 0.5f, 0.5f, 1.0f})) << Show(shot.At({120, 780}));
    EXPECT_TRUE(Near(shot.At({centre.x - 50, centre.y}), Color::blue));
    EXPECT_TRUE(Near(shot.At({centre.x + 50, centre.y}), Color::black));
    EXPECT_TRUE(Near(shot.At({centre.x, centre.y - 300}), Color::red));
    EXPECT_TRUE(Near(shot.At({centre.x + 45, centre.y - 300}), Color::red));
    EXPECT_TRUE(Near(shot.At({centre.x + 60, centre.y - 300}), Color::black));
    EXPECT_TRUE(Near(shot.At({centre.x, centre.y - 365}), Color::black));
}

// Faults caught: the colour tag ignored, bold drawn like regular text, text lost entirely.
TEST(UiRenderer, LabelsShowRichText) {
    auto greenish = [](Rgb p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    auto whitish = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b > 150; };
    auto lit = [](Rgb p) { return p.r + p.g + p.b > 300; };
    int regular = 0;
    int bold = 0;
    {
        RenderFixture render;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        AddLabel(canvas.transform(), "MMMM", {500, 100}, Color::white);
        regular = CountPixels(render.Shot(), lit);
    }
    {
        RenderFixture render;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        AddLabel(canvas.transform(), "<b>MMMM</b>", {500, 100}, Color::white);
        bold = CountPixels(render.Shot(), lit);
    }
    EXPECT_GT(regular, 400);
    EXPECT_GT(bold, regular * 5 / 4);

    RenderFixture render;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    AddLabel(canvas.transform(), "<color=#00ff00>GGGG</color>", {500, 100}, Color::white);
    const Picture shot = render.Shot();
    EXPECT_GT(CountPixels(shot, greenish), 300);
    EXPECT_EQ(CountPixels(shot, whitish), 0);
}

// Long text wraps at spaces inside the label's width and its lines stay inside the rectangle.
TEST(UiRenderer, LabelsWrapToTheirWidth) {
    RenderFixture render;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    AddLabel(canvas.transform(), "one two three four five six seven eight nine ten", {200, 400}, Color::white);
    const Picture shot = render.Shot();
    int left = shot.width;
    int right = 0;
    int rows = 0;
    for (int row = 0; row < shot.height; ++row) {
        bool any = false;
        for (int x = 0; x < shot.width; ++x) {
            if (shot.AtRow(x, row).r > 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                any = true;
            }
        }
        rows += any ? 1 : 0;
    }
    EXPECT_GE(left, 170 - 1);
    EXPECT_LE(right, 370 + 1);
    EXPECT_GT(rows, 150);   // several lines of 40-unit text
}

// Faults caught: a best-fit label that breaks a word or runs out of its rectangle, one shrunk
// though it fits, one shrunk below its smallest size, a smallest size from data that is no
// number taking the drawing down; a plain label's broken word not reported.
TEST(UiRenderer, BestFitLabelsShrinkUntilTheyFit) {
    struct Case {
        const char* name;
        const char* text;
        Vector2 size;
        bool bestFit;
        float minSize;
        float lowest;    // the size it is drawn at lies in [lowest, highest]
        float highest;
        bool wordBroken;
        bool inside;     // its glyphs stay inside its rectangle
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a word too wide shrinks onto one line", "Performance", {100, 60}, true, 10, 10, 20, false, true},
        {"without best fit the word breaks", "Performance", {100, 60}, false, 10, 40, 40, true, false},
        {"a text that fits keeps its size", "Logs", {100, 60}, true, 10, 40, 40, false, true},
        {"two words that fit on two lines keep their size", "Chroma Key", {150, 100}, true, 10, 40, 40, false, true},
        {"lines below the bottom shrink the text",
         "one two three four five six seven eight",
         {200, 60},
         true,
         5,
         5,
         30,
         false,
         true},
        {"never below the smallest size", "Performance", {40, 30}, true, 16, 16, 16, true, false},
        {"a smallest size that is no number counts as 1", "Performance", {100, 60}, true, nan, 1, 20, false, true},
        {"a smallest size below 0 counts as 1", "Performance", {100, 60}, true, -4, 1, 20, false, true},
        {"a size far beyond any screen is searched from a size that is not",
         "Performance",
         {100, 60},
         true,
         10,
         10,
         20,
         false,
         true},
    };
    RenderFixture render;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    std::vector<Engine::Label*> labels;
    float y = 430;
    for (const Case& c : cases) {
        Engine::RectTransform& rect = TestSupport::MakeRect("Label", canvas.transform(), {0, y}, c.size);
        y -= 105;
        auto& label = rect.gameObject().AddComponent<Engine::Label>();
        label.text = c.text;
        label.fontSize = std::string_view(c.name).starts_with("a size far") ? 1e30f : 40.0f;
        label.bestFit = c.bestFit;
        label.bestFitMinSize = c.minSize;
        label.alignment = Engine::TextAnchor::MiddleCenter;
        labels.push_back(&label);
    }
    (void)render.Shot();
    const std::vector<Engine::ShownText>& shown = render.window().shownTexts();
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Engine::ShownText& text = shown[i];
        ASSERT_EQ(text.label.Get(), labels[i]);
        EXPECT_GE(text.fontSize, c.lowest);
        EXPECT_LE(text.fontSize, c.highest);
        EXPECT_EQ(text.wordBroken, c.wordBroken);
        const bool inside =
            text.glyphs.xMin() >= text.rect.xMin() - 0.5f && text.glyphs.xMax() <= text.rect.xMax() + 0.5f &&
            text.glyphs.yMin() >= text.rect.yMin() - 0.5f && text.glyphs.yMax() <= text.rect.yMax() + 0.5f;
        EXPECT_EQ(inside, c.inside) << "glyphs " << text.glyphs.xMin() << ".." << text.glyphs.xMax() << " x "
                                    << text.glyphs.yMin() << ".." << text.glyphs.yMax() << " in " << text.rect.xMin()
                                    << ".." << text.rect.xMax() << " x " << text.rect.yMin() << ".."
                                    << text.rect.yMax();
    }
}

// The rows and columns of everything lit in the shot.
struct LitBox {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
};

LitBox FindLit(const Picture& shot) {
    LitBox box{shot.width, -1, shot.height, -1};
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.AtRow(x, row).r > 100) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, row);
                box.bottom = std::max(box.bottom, row);
            }
        }
    }
    return box;
}

int LitWidth(const Picture& shot) {
    const LitBox box = FindLit(shot);
    return box.right - box.left + 1;
}

// Faults caught: a label's own font file ignored; a file that is no font, or a folder or FIFO in a
// font file's place, taking the game down or blocking it.
TEST(UiRenderer, LabelsUseTheirFontFiles) {
    RenderFixture render;
    const std::filesystem::path fonts = render.engine().assetsDir() / "Fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", fonts / "Mono.ttf");
    render.engine().WriteAsset("Fonts/Broken.ttf", "not a font at all");
    std::filesystem::create_directory(fonts / "Folder.ttf");
    ASSERT_EQ(::mkfifo((fonts / "Fifo.ttf").c_str(), 0644), 0);
    Engine::Font mono("Mono", "Fonts/Mono.ttf");
    Engine::Font broken("Broken", "Fonts/Broken.ttf");
    Engine::Font folder("Folder", "Fonts/Folder.ttf");
    Engine::Font fifo("Fifo", "Fonts/Fifo.ttf");
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::Label& label = AddLabel(canvas.transform(), "iiii", {500, 100}, Color::white);
    const int sansWidth = LitWidth(render.Shot());
    label.font = &mono;
    const int monoWidth = LitWidth(render.Shot());
    EXPECT_GT(monoWidth, sansWidth * 2);
    TestSupport::LogCapture log;
    label.font = &broken;
    EXPECT_EQ(LitWidth(render.Shot()), sansWidth);
    EXPECT_EQ(LitWidth(render.Shot()), sansWidth);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("is not a TrueType or OpenType font"));
    label.font = &folder;
    EXPECT_EQ(LitWidth(render.Shot()), sansWidth);
    EXPECT_TRUE(log.Contains("the font file 'Fonts/Folder.ttf' is a directory"));
    label.font = &fifo;
    EXPECT_EQ(LitWidth(render.Shot()), sansWidth);
    EXPECT_TRUE(log.Contains("the font file 'Fonts/Fifo.ttf' is a FIFO"));
}

// Faults caught: sprite pictures drawn mirrored or not at all; a bad picture taking the game down, or
// a FIFO in a picture's place blocking it.
TEST(UiRenderer, SpritesShowTheirPictures) {
    RenderFixture render;
    render.WriteHalvesPicture("Sprites/Halves.png");
    ASSERT_EQ(::mkfifo((render.engine().assetsDir() / "Sprites" / "Fifo.png").c_str(), 0644), 0);
    Engine::Sprite halves("Halves", {2, 1}, "Sprites/Halves.png");
    Engine::Sprite missing("Missing", {2, 1}, "Sprites/Missing.png");
    Engine::Sprite outside("Outside", {2, 1}, "../../etc/passwd");
    Engine::Sprite fifo("Fifo", {2, 1}, "Sprites/Fifo.png");
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    AddImage(canvas.transform(), {0, 200}, {200, 100}, Color::white).sprite = &halves;
    Image& fitted = AddImage(canvas.transform(), {0, 0}, {200, 200}, Color::white);
    fitted.sprite = &halves;
    fitted.preserveAspect = true;
    AddImage(canvas.transform(), {0, -200}, {100, 100}, Color::yellow).sprite = &missing;
    AddImage(canvas.transform(), {0, -350}, {100, 100}, Color::cyan).sprite = &outside;
    AddImage(canvas.transform(), {200, -350}, {100, 100}, Color::green).sprite = &fifo;
    TestSupport::LogCapture log;
    const Picture shot = render.Shot(3);
    EXPECT_TRUE(Near(shot.At({centre.x - 80, centre.y + 200}), Color::red, 8)) << Show(shot.At({190, 680}));
    EXPECT_TRUE(Near(shot.At({centre.x + 80, centre.y + 200}), Color::blue, 8));
    // Kept at 2:1 inside the square: 200 x 100, centred.
    EXPECT_TRUE(Near(shot.At({centre.x - 80, centre.y + 30}), Color::red, 8));
    EXPECT_TRUE(Near(shot.At({centre.x - 80, centre.y + 70}), Color::black));
    EXPECT_TRUE(Near(shot.At({centre.x, centre.y - 200}), Color::yellow));
    EXPECT_TRUE(Near(shot.At({centre.x, centre.y - 350}), Color::cyan));
    EXPECT_TRUE(Near(shot.At({centre.x + 200, centre.y - 350}), Color::green));
    EXPECT_EQ(log.Warnings().size(), 3u);
    EXPECT_TRUE(log.Contains("Sprites/Missing.png"));
    EXPECT_TRUE(log.Contains("inside the assets folder"));
    EXPECT_TRUE(log.Contains("the picture 'Sprites/Fifo.png' of sprite 'Fifo' (it is a FIFO)"));
}

// Faults caught: a tiled image stretched like a simple one, tiles that ignore the canvas scale or
// are stretched instead of cut at the far edge, tiling from the wrong corner.
TEST(UiRenderer, TiledImagesRepeatTheirSpriteAtItsNativeSize) {
    struct Case {
        const char* name;
        float scaleFactor;   // screen pixels per canvas unit
    };
    const Case cases[] = {{"canvas scale 1", 1.0f}, {"canvas scale 2", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture render;
        render.WriteHalvesPicture("Sprites/Halves.png");
        // Native size 20 x 10 canvas units: red on its left half, blue on its right.
        Engine::Sprite halves("Halves", {20, 10}, "Sprites/Halves.png");
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        canvas.SetScaleFactor(c.scaleFactor);
        // 110 x 20 units: five whole tiles and a last one cut to its red half, in two rows.
        Image& tiled = AddImage(canvas.transform(), Vector2::zero, {110, 20}, Color::white);
        tiled.sprite = &halves;
        tiled.type = Image::Type::Tiled;
        const Picture shot = render.Shot(3);
        const float s = c.scaleFactor;
        const float left = centre.x - 55.0f * s;
        for (int tile = 0; tile < 5; ++tile) {
            SCOPED_TRACE(testing::Message() << "tile " << tile);
            const float x = left + static_cast<float>(tile) * 20.0f * s;
            for (const float row : {-5.0f, 5.0f}) {
                EXPECT_TRUE(Near(shot.At({x + 4.0f * s, centre.y + row * s}), Color::red, 8))
                    << Show(shot.At({x + 4.0f * s, centre.y + row * s}));
                EXPECT_TRUE(Near(shot.At({x + 16.0f * s, centre.y + row * s}), Color::blue, 8))
                    << Show(shot.At({x + 16.0f * s, centre.y + row * s}));
            }
        }
        // The cut tile shows the red half only, and nothing lies past the rectangle.
        EXPECT_TRUE(Near(shot.At({left + 104.0f * s, centre.y}), Color::red, 8))
            << Show(shot.At({left + 104.0f * s, centre.y}));
        EXPECT_TRUE(Near(shot.At({left + 113.0f * s, centre.y}), Color::black));
        EXPECT_TRUE(Near(shot.At({centre.x, centre.y + 13.0f * s}), Color::black));
    }
}

// Where the lit pixels of the upper and the lower half of the text lie across, on average.
struct Lean {
    int lit = 0;
    float upperX = 0.0f;
    float lowerX = 0.0f;
};

Lean MeasureLean(const Picture& shot) {
    const LitBox box = FindLit(shot);
    const int top = box.top;
    const int bottom = box.bottom;
    Lean lean;
    double upper = 0.0, lower = 0.0;
    int upperCount = 0, lowerCount = 0;
    const int middle = (top + bottom) / 2;
    for (int row = top; row <= bottom; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.AtRow(x, row).r <= 100) continue;
            ++lean.lit;
            (row < middle ? upper : lower) += x;
            ++(row < middle ? upperCount : lowerCount);
        }
    }
    lean.upperX = upperCount > 0 ? static_cast<float>(upper / upperCount) : 0.0f;
    lean.lowerX = lowerCount > 0 ? static_cast<float>(lower / lowerCount) : 0.0f;
    return lean;
}

// Faults caught: italic text drawn upright (or leaning the wrong way), italic losing bold, the
// slant leaking into the text after the closing tag.
TEST(UiRenderer, ItalicTextLeansAndMixesWithBold) {
    auto shoot = [](const std::string& text) {
        RenderFixture render;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        AddLabel(canvas.transform(), text, {500, 200}, Color::white).fontSize = 120.0f;
        return MeasureLean(render.Shot());
    };
    const Lean upright = shoot("IIII");
    const Lean italic = shoot("<i>IIII</i>");
    const Lean boldItalic = shoot("<b><i>IIII</i></b>");
    const Lean closed = shoot("<i></i>IIII");
    // Upright strokes: both halves in the same place. An italic glyph leans by about a fifth of its
    // height, so the upper half of a 120-unit I sits some 9 pixels right of its lower half.
    EXPECT_NEAR(upright.upperX, upright.lowerX, 1.0f);
    EXPECT_GT(italic.upperX - italic.lowerX, 6.0f);
    EXPECT_GT(boldItalic.upperX - boldItalic.lowerX, 6.0f);
    EXPECT_GT(boldItalic.lit, italic.lit * 5 / 4);
    EXPECT_NEAR(italic.lit, upright.lit, upright.lit / 5);
    EXPECT_NEAR(closed.upperX, closed.lowerX, 1.0f);
}

// Canvases in front of a camera are projected through it; one behind the camera is not drawn.
TEST(UiRenderer, CameraCanvasesAreProjected) {
    RenderFixture render;
    GameObject& eye = GameObject::Create("Camera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.backgroundColor = Color::black;
    Engine::Canvas& front = TestSupport::MakeCanvas("Front");
    front.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    front.worldCamera = &camera;
    front.planeDistance = 10.0f;
    AddImage(front.transform(), {100, 0}, {100, 100}, Color::green);
    Engine::Canvas& behind = TestSupport::MakeCanvas("Behind");
    behind.renderMode = Engine::RenderMode::WorldSpace;
    behind.worldCamera = &camera;
    behind.transform().SetPosition({0, 0, -10});
    AddImage(behind.transform(), Vector2::zero, {100, 100}, Color::red);
    const Picture shot = render.Shot();
    EXPECT_TRUE(Near(shot.At({centre.x + 100, centre.y}), Color::green));
    EXPECT_TRUE(Near(shot.At({centre.x + 40, centre.y}), Color::black));
    EXPECT_EQ(CountPixels(shot, [](Rgb p) { return p.r > 100; }), 0);
}

// Faults caught: a label's outline not drawn, drawn over the text instead of under it, not
// following the text's fading, or drawn while switched off.
TEST(UiRenderer, AnOutlineRingsTheTextUnderIt) {
    struct Case {
        const char* name;
        bool outlined;
        bool enabled;
        float textAlpha;
        bool expectBorder;
    };
    const Case cases[] = {
        {"no outline", false, true, 1.0f, false},
        {"outlined", true, true, 1.0f, true},
        {"switched off", true, false, 1.0f, false},
        {"faded text", true, true, 0.3f, false},
    };
    int outlinedLit = -1;
    int outlinedDark = -1;
    int plainLit = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture render;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        AddImage(canvas.transform(), Vector2::zero, {540, 960}, {0.5f, 0.5f, 0.5f, 1.0f});
        Engine::Label& label = AddLabel(canvas.transform(), "WWW", {400, 120}, {1.0f, 1.0f, 1.0f, c.textAlpha});
        label.fontSize = 80.0f;
        if (c.outlined) {
            auto& outline = label.gameObject().AddComponent<Engine::Outline>();
            outline.effectColor = Color::black;
            outline.effectDistance = {3.0f, -3.0f};
            outline.SetEnabled(c.enabled);
        }
        const Picture shot = render.Shot();
        const int dark = CountPixels(shot, [](Rgb p) { return p.r < 20 && p.g < 20 && p.b < 20; });
        const int lit = CountPixels(shot, [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; });
        if (c.expectBorder) {
            EXPECT_GT(dark, 400);
            outlinedLit = lit;
            outlinedDark = dark;
        } else if (c.textAlpha < 1.0f) {
            // A faded border is black only in the few nooks where its eight copies all lie over
            // one another.
            EXPECT_LT(dark * 20, outlinedDark) << "the border does not fade with the text";
        } else {
            EXPECT_EQ(dark, 0);
        }
        if (!c.outlined) plainLit = lit;
    }
    // The outline lies under the text: the white of the letters stays.
    EXPECT_GT(plainLit, 400);
    EXPECT_GT(outlinedLit, plainLit * 4 / 5) << "the outline covers the text";
}

// Faults caught: the outline was the text four times more, moved along the diagonals only; where
// that distance is more than half a stroke the copies part at each stroke's end, so a "+" showed
// two dark bars over and under its bar and none past its ends, and read as a "#". Every stroke of
// a "+" is ringed past its ends as along its sides.
TEST(UiRenderer, AnOutlineClosesRoundTheEndsOfEachStroke) {
    RenderFixture render;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    AddImage(canvas.transform(), Vector2::zero, {540, 960}, {0.5f, 0.5f, 0.5f, 1.0f});
    Engine::Label& label = AddLabel(canvas.transform(), "+", {200, 200}, Color::white);
    label.fontSize = 60.0f;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    auto& outline = label.gameObject().AddComponent<Engine::Outline>();
    outline.effectColor = Color::black;
    outline.effectDistance = {5.0f, -5.0f};
    const Picture shot = render.Shot();
    const auto white = [&shot](int x, int y) {
        const Rgb p = shot.At({static_cast<float>(x), static_cast<float>(y)});
        return p.r > 200 && p.g > 200 && p.b > 200;
    };
    const auto dark = [&shot](int x, int y) {
        const Rgb p = shot.At({static_cast<float>(x), static_cast<float>(y)});
        return p.r < 40 && p.g < 40 && p.b < 40;
    };
    // The bar is the longest white run on a row, the upright the longest on a column, in the
    // label's box (x 170 to 370, y 380 to 580).
    struct Run {
        int at = -1, from = 0, to = -1;
    };
    const auto longest = [](auto lit) {
        Run best;
        for (int line = 0; line < 200; ++line) {
            Run run{line, 0, -1};
            for (int along = 0; along < 200; ++along) {
                if (!lit(line, along)) continue;
                if (run.to != along - 1) run.from = along;
                run.to = along;
                if (run.to - run.from > best.to - best.from) best = run;
            }
        }
        return best;
    };
    Run bar = longest([&white](int row, int x) { return white(170 + x, 380 + row); });
    Run upright = longest([&white](int column, int y) { return white(170 + column, 380 + y); });
    bar = {bar.at + 380, bar.from + 170, bar.to + 170};
    upright = {upright.at + 170, upright.from + 380, upright.to + 380};
    ASSERT_GT(bar.to - bar.from, 20) << "no bar drawn";
    ASSERT_GT(upright.to - upright.from, 20) << "no upright drawn";
    for (const int past : {2, 4}) {
        SCOPED_TRACE(testing::Message() << past << " pixels past the end");
        EXPECT_TRUE(dark(bar.from - past, bar.at)) << "the bar's left end";
        EXPECT_TRUE(dark(bar.to + past, bar.at)) << "the bar's right end";
        EXPECT_TRUE(dark(upright.at, upright.from - past)) << "the upright's lower end";
        EXPECT_TRUE(dark(upright.at, upright.to + past)) << "the upright's upper end";
    }
}

// Faults caught: particles on a screen canvas not drawn (or drawn in the 3D scene instead), drawn
// away from their system or at the wrong size, under their own canvas's graphics or over a canvas
// sorted above theirs.
TEST(UiRenderer, ParticlesOnScreenCanvasesAreDrawnWithTheirCanvas) {
    struct Case {
        const char* name;
        Engine::RenderMode mode;
        bool coveredByALaterCanvas;
    };
    const Case cases[] = {
        {"overlay", Engine::RenderMode::ScreenSpaceOverlay, false},
        {"camera", Engine::RenderMode::ScreenSpaceCamera, false},
        {"under a canvas sorted above", Engine::RenderMode::ScreenSpaceOverlay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture render;
        Engine::Camera& camera = RenderTests::AddMainCamera({0, 0, -10}, Color::black);
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
        Engine::Canvas& canvas = TestSupport::MakeCanvas("Canvas");
        canvas.renderMode = c.mode;
        canvas.worldCamera = &camera;
        canvas.planeDistance = 5.0f;
        AddImage(canvas.transform(), {100, 0}, {200, 200}, Color::blue);
        Engine::RectTransform& holder = TestSupport::MakeRect("Sparks", canvas.transform(), {100, 0}, {10, 10});
        auto& system = holder.gameObject().AddComponent<Engine::ParticleSystem>();
        system.startSize = 60.0f;   // canvas units: pixels here
        system.startColor = Color::red;
        system.bursts = {{0.0f, 1}};
        holder.gameObject().AddComponent<Engine::ParticleSystemRenderer>();
        system.Stop(true);
        system.Play();
        if (c.coveredByALaterCanvas) {
            Engine::Canvas& above = TestSupport::MakeCanvas("Above");
            above.sortingOrder = 1;
            AddImage(above.transform(), {100, 0}, {20, 20}, Color::green);
        }
        const Picture shot = render.Shot();
        const Vector2 at{centre.x + 100, centre.y};
        if (c.coveredByALaterCanvas) {
            EXPECT_TRUE(Near(shot.At(at), Color::green)) << Show(shot.At(at));
            EXPECT_TRUE(Near(shot.At({at.x + 20, at.y}), Color::red)) << Show(shot.At({at.x + 20, at.y}));
        } else {
            EXPECT_TRUE(Near(shot.At(at), Color::red)) << Show(shot.At(at));
        }
        // A disc of diameter 60: red 25 pixels out, the canvas's blue 35 out, on every side.
        for (const Vector2 way : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
            EXPECT_TRUE(Near(shot.At(at + way * 25.0f), Color::red)) << Show(shot.At(at + way * 25.0f));
            EXPECT_TRUE(Near(shot.At(at + way * 35.0f), Color::blue)) << Show(shot.At(at + way * 35.0f));
        }
    }
}

// Faults caught: a button showing no press feedback on screen, or keeping it after release.
TEST(UiRenderer, AButtonShowsItsPressedTint) {
    RenderFixture render;
    TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Image& face = AddImage(canvas.transform(), Vector2::zero, {200, 200}, Color(1.0f, 0.8f, 0.4f, 1.0f));
    auto& button = face.gameObject().AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    button.colors.selectedColor = Color::white;
    button.colors.fadeDuration = 0.0f;
    EXPECT_TRUE(Near(render.Shot().At(centre), face.color)) << "normal";
    render.SendMouseButton(true, centre.x, centre.y);
    const Rgb held = render.Shot().At(centre);
    EXPECT_TRUE(Near(held, {0.5f, 0.4f, 0.2f, 1.0f})) << "pressed " << Show(held);
    render.SendMouseButton(false, centre.x, centre.y);
    EXPECT_TRUE(Near(render.Shot().At(centre), face.color)) << "released";
}

// An opaque plain image over the whole screen hides the scene, which is then not drawn at all
// (a developer panel over the game costs no more than the game). Whether the scene was drawn is
// told by its draw calls: with it drawn, a cube adds one. Faults caught: the scene skipped under a
// cover that lets it show (see-through, a picture, masked, short of an edge, turned, faded), or
// still drawn under one that hides it; what comes after the cover lost with what it hides.
TEST(UiRenderer, AnOpaqueImageOverTheScreenHidesTheScene) {
    enum class Cover { Plain, SeeThrough, Picture, Masked, ShortOfAnEdge, Turned, Faded };
    struct Case {
        const char* name;
        Cover cover;
        bool hidesScene;
    };
    const Case cases[] = {
        {"an opaque plain image over the screen", Cover::Plain, true},
        {"almost opaque", Cover::SeeThrough, false},
        {"a picture, which may have clear pixels", Cover::Picture, false},
        {"inside a mask smaller than the screen", Cover::Masked, false},
        {"one pixel short of the right edge", Cover::ShortOfAnEdge, false},
        {"turned so that its box covers the screen and its corners do not", Cover::Turned, false},
        {"faded by its canvas group", Cover::Faded, false},
    };
    // One window for every case (opening one takes long on a software driver); each case's
    // objects go before the next.
    RenderFixture render;
    render.WriteHalvesPicture("Sprites/Halves.png");
    Engine::Sprite halves("Halves", {2, 1}, "Sprites/Halves.png");
    RenderTests::AddMainCamera({0, 0, -5}, Color::black);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& cube = GameObject::Create("Cube");
        auto& mesh = cube.AddComponent<Engine::MeshRenderer>();
        mesh.mesh = Engine::PrimitiveMesh::Cube;
        mesh.color = Color::red;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        Engine::Transform* parent = &canvas.transform();
        if (c.cover == Cover::Masked) {
            Engine::RectTransform& mask = TestSupport::MakeRect("Mask", canvas.transform(), Vector2::zero, {400, 800});
            mask.gameObject().AddComponent<Engine::RectMask>();
            parent = &mask;
        }
        if (c.cover == Cover::Faded) {
            Engine::RectTransform& group =
                TestSupport::MakeRect("Group", canvas.transform(), Vector2::zero, {540, 960});
            group.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
            parent = &group;
        }
        const Vector2 size = c.cover == Cover::ShortOfAnEdge ? Vector2{538, 960}
                             : c.cover == Cover::Turned      ? Vector2{1000, 1000}
                                                             : Vector2{600, 1000};
        Image& cover = AddImage(*parent, c.cover == Cover::ShortOfAnEdge ? Vector2{-1, 0} : Vector2::zero, size,
                                c.cover == Cover::SeeThrough ? Color{0, 0, 1, 0.99f} : Color::blue);
        if (c.cover == Cover::Picture) cover.sprite = &halves;
        if (c.cover == Cover::Turned) cover.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
        // Drawn after the cover, on a canvas of its own above it.
        Engine::Canvas& above = TestSupport::MakeCanvas("Above");
        above.sortingOrder = 1;
        AddImage(above.transform(), {0, 300}, {100, 100}, Color::green);

        const Picture withCube = render.Shot(2);
        const int drawsWithCube = render.window().renderStats().drawCalls;
        cube.SetActive(false);
        (void)render.Shot(1);
        const int drawsWithout = render.window().renderStats().drawCalls;
        EXPECT_EQ(drawsWithCube == drawsWithout, c.hidesScene)
            << drawsWithCube << " draws with the cube, " << drawsWithout << " without";
        EXPECT_TRUE(Near(withCube.At({centre.x, centre.y + 300}), Color::green))
            << Show(withCube.At({centre.x, centre.y + 300}));
        if (c.cover == Cover::Plain) {
            EXPECT_TRUE(Near(withCube.At(centre), Color::blue)) << Show(withCube.At(centre));
        }
        for (GameObject* made : {&cube, &canvas.gameObject(), &above.gameObject()})
            render.engine().runtime().DestroyImmediate(made);
    }
}

// A field 400 x 80 at the window's centre, dark, with white text in a label over it, focused.
struct FocusedField {
    RenderFixture render;
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::InputField* field = nullptr;
    Engine::Label* label = nullptr;
    const Engine::Rect box{centre.x - 200.0f, centre.y - 40.0f, 400.0f, 80.0f};

    FocusedField(const std::string& text, Engine::TextAnchor alignment, bool multiLine) {
        Image& face = AddImage(canvas.transform(), Vector2::zero, {400, 80}, {0.2f, 0.2f, 0.2f, 1.0f});
        field = &face.gameObject().AddComponent<Engine::InputField>();
        label = &AddLabel(face.transform(), "", {400, 80}, Color::white);
        label->raycastTarget = false;
        label->alignment = alignment;
        field->textComponent = label;
        if (multiLine) field->lineType = Engine::InputField::LineType::MultiLineNewline;
        field->SetText(text);
        field->ActivateInputField();
    }
    void Key(Engine::KeyCode key, bool control = false) {
        Engine::InputState& input = render.engine().input();
        if (control) input.QueueKey(Engine::KeyCode::LeftControl, true);
        input.QueueKey(key, true);
        input.QueueKey(key, false);
        if (control) input.QueueKey(Engine::KeyCode::LeftControl, false);
    }
    // The box the label's glyphs cover in the last frame; empty when none were drawn.
    [[nodiscard]] Engine::Rect Ink() {
        for (const Engine::ShownText& shown : render.window().shownTexts()) {
            if (shown.label.Get() == label) return shown.glyphs;
        }
        return {};
    }
};

// Faults caught: a caret placed by bytes instead of characters or by the text with its tags, none in
// an empty field, a trailing space or a line break that does not move it, a caret that never blinks.
TEST(UiRenderer, AFocusedFieldShowsItsCaretWhereTheNextLetterGoes) {
    using Engine::TextAnchor;
    enum class Where { RectLeft, RectCentre, InkMiddle, PastInkRight, NextLineLeft };
    struct Case {
        const char* name;
        const char* text;
        int lefts;   // Left presses after the focus, which puts the caret at the end
        TextAnchor alignment;
        bool multiLine;
        Where where;
    };
    const Case cases[] = {
        {"an empty field", "", 0, TextAnchor::MiddleLeft, false, Where::RectLeft},
        {"an empty centred field", "", 0, TextAnchor::MiddleCenter, false, Where::RectCentre},
        {"between two letters of two bytes each", "\xC3\xA9\xC3\xA9", 1, TextAnchor::MiddleLeft, false,
         Where::InkMiddle},
        {"after a space at the end", "ab ", 0, TextAnchor::MiddleLeft, false, Where::PastInkRight},
        {"after a line break", "ab\n", 0, TextAnchor::UpperLeft, true, Where::NextLineLeft},
        {"the tags of rich text take no room", "<b>m</b>m", 1, TextAnchor::MiddleLeft, false, Where::InkMiddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusedField scene(c.text, c.alignment, c.multiLine);
        for (int i = 0; i < c.lefts; ++i) scene.Key(Engine::KeyCode::LeftArrow);
        const Picture on = scene.render.Shot(2);
        const Engine::Rect ink = scene.Ink();
        const Picture off = scene.render.Shot(36);
        const Engine::Rect caret = RenderTests::ChangedBox(off, on, scene.box);
        ASSERT_GT(caret.width, 0.0f) << "shown, then blinked off";
        EXPECT_LE(caret.width, 4.0f);
        EXPECT_GE(caret.height, 30.0f) << "as tall as a line of 40-unit text";
        EXPECT_LE(caret.height, 60.0f);
        switch (c.where) {
            case Where::RectLeft:
                EXPECT_NEAR(caret.xMin(), scene.box.xMin(), 2.0f);
                EXPECT_NEAR(caret.center().y, scene.box.center().y, 5.0f) << "on the line a text would take";
                break;
            case Where::RectCentre: EXPECT_NEAR(caret.center().x, scene.box.center().x, 2.0f); break;
            case Where::InkMiddle:
                ASSERT_GT(ink.width, 0.0f);
                EXPECT_NEAR(caret.center().x, ink.center().x, ink.width / 4.0f);
                break;
            case Where::PastInkRight:
                ASSERT_GT(ink.width, 0.0f);
                EXPECT_GE(caret.xMin(), ink.xMax() + 5.0f) << "the space takes room";
                break;
            case Where::NextLineLeft:
                ASSERT_GT(ink.width, 0.0f);
                EXPECT_NEAR(caret.xMin(), scene.box.xMin(), 2.0f);
                EXPECT_LE(caret.yMax(), ink.yMin() + 2.0f) << "below the first line";
                break;
        }
    }
}

// Faults caught: a selection drawn over the text (hiding it), one over two lines drawn on one, or
// one that runs past the text.
TEST(UiRenderer, AFieldsSelectionIsAHighlightBehindItsText) {
    FocusedField scene("mm\nmm", Engine::TextAnchor::UpperLeft, true);
    scene.Key(Engine::KeyCode::A, true);
    const Picture shot = scene.render.Shot(2);
    const Engine::Rect ink = scene.Ink();
    ASSERT_GT(ink.width, 0.0f);
    auto bluish = [](Rgb p) { return p.b > p.r + 60; };
    auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const float middle = ink.center().y;
    for (const auto& [name, low, high] :
         {std::tuple{"the first line", middle, ink.yMax()}, std::tuple{"the second line", ink.yMin(), middle}}) {
        SCOPED_TRACE(name);
        int highlighted = 0;
        int text = 0;
        int pixels = 0;
        for (int y = static_cast<int>(low); y < static_cast<int>(high); ++y) {
            for (int x = static_cast<int>(ink.xMin()); x < static_cast<int>(ink.xMax()); ++x) {
                const Rgb pixel = shot.At({static_cast<float>(x), static_cast<float>(y)});
                highlighted += bluish(pixel) ? 1 : 0;
                text += white(pixel) ? 1 : 0;
                ++pixels;
            }
        }
        EXPECT_GT(highlighted, pixels / 4);
        EXPECT_GT(text, pixels / 10) << "the text over the highlight";
    }
    EXPECT_TRUE(Near(shot.At({ink.xMax() + 20.0f, middle}), {0.2f, 0.2f, 0.2f, 1.0f}, 4))
        << Show(shot.At({ink.xMax() + 20.0f, middle})) << ": nothing past the text";
}

// The box of the bright pixels (text and caret) in the picture, screen pixels; empty when none is.
Engine::Rect BrightBox(const Picture& shot) {
    int left = shot.width;
    int right = -1;
    int top = shot.height;
    int bottom = -1;
    for (int row = 0; row < shot.height; ++row) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.AtRow(x, row).r < 150) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0) return {};
    return {static_cast<float>(left), static_cast<float>(shot.height - 1 - bottom),
            static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
}

// A one-line field holding 70 letters, several times its width. Faults caught: the text wrapped
// onto several lines inside the box (its first and last lines and the caret cut off), glyphs drawn
// past the box, and a caret scrolled out of view at either end of the text.
TEST(UiRenderer, AOneLineFieldScrollsSidewaysSoThatTheCaretStaysInView) {
    enum class Where { AtTheRightEnd, AtTheLeftEnd, NoCaretTextFromTheStart };
    struct Case {
        const char* name;
        std::vector<Engine::KeyCode> keys;
        bool ended;   // the edit ended after the keys
        Where where;
    };
    using K = Engine::KeyCode;
    const Case cases[] = {
        {"focused: the caret at the end", {}, false, Where::AtTheRightEnd},
        {"Home: the view goes to the start", {K::Home}, false, Where::AtTheLeftEnd},
        {"Home, then End: back to the end", {K::Home, K::End}, false, Where::AtTheRightEnd},
        {"the edit ended: the text shows from its start", {}, true, Where::NoCaretTextFromTheStart},
    };
    std::string text;
    for (int i = 0; i < 7; ++i) text += "abcdefghij";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusedField scene(text, Engine::TextAnchor::MiddleLeft, false);
        for (const Engine::KeyCode key : c.keys) scene.Key(key);
        if (c.ended) {
            scene.render.Frame();
            scene.field->DeactivateInputField();
        }
        const Picture on = scene.render.Shot(2, std::to_string(&c - cases));
        const Engine::Rect bright = BrightBox(on);
        ASSERT_GT(bright.width, 0.0f) << "the text is drawn";
        EXPECT_GE(bright.xMin(), scene.box.xMin() - 1.0f) << "nothing past the box";
        EXPECT_LE(bright.xMax(), scene.box.xMax() + 1.0f);
        EXPECT_GE(bright.yMin(), scene.box.yMin() - 1.0f);
        EXPECT_LE(bright.yMax(), scene.box.yMax() + 1.0f);
        EXPECT_LE(bright.height, 60.0f) << "one line of 40-unit text";
        EXPECT_GE(bright.width, scene.box.width - 40.0f) << "the text fills the box";
        const Picture off = scene.render.Shot(36);
        const Engine::Rect caret = RenderTests::ChangedBox(off, on, scene.box);
        switch (c.where) {
            case Where::AtTheRightEnd:
                ASSERT_GT(caret.width, 0.0f) << "the caret is in view";
                EXPECT_GE(caret.xMin(), scene.box.xMax() - 30.0f);
                EXPECT_LE(caret.xMax(), scene.box.xMax() + 1.0f);
                break;
            case Where::AtTheLeftEnd:
                ASSERT_GT(caret.width, 0.0f) << "the caret is in view";
                EXPECT_NEAR(caret.xMin(), scene.box.xMin(), 3.0f);
                break;
            case Where::NoCaretTextFromTheStart:
                EXPECT_EQ(caret.width, 0.0f);
                EXPECT_NEAR(bright.xMin(), scene.box.xMin(), 4.0f) << "the first letter at the left edge";
                break;
        }
    }
}

// Fault caught: a view that follows the caret at every move (the caret pinned to an edge) instead
// of staying put while the caret moves inside it.
TEST(UiRenderer, AOneLineFieldsViewStaysPutWhileTheCaretMovesInsideIt) {
    std::string text;
    for (int i = 0; i < 7; ++i) text += "abcdefghij";
    FocusedField scene(text, Engine::TextAnchor::MiddleLeft, false);
    const Picture atEnd = scene.render.Shot(2);
    const Engine::Rect endCaret = RenderTests::ChangedBox(scene.render.Shot(36), atEnd, scene.box);
    for (int i = 0; i < 4; ++i) scene.Key(Engine::KeyCode::LeftArrow);
    const Picture moved = scene.render.Shot(2);
    const Engine::Rect movedCaret = RenderTests::ChangedBox(scene.render.Shot(36), moved, scene.box);
    ASSERT_GT(endCaret.width, 0.0f);
    ASSERT_GT(movedCaret.width, 0.0f);
    EXPECT_LT(movedCaret.xMin(), endCaret.xMin() - 40.0f) << "four letters to the left";
    EXPECT_GT(movedCaret.xMin(), scene.box.xMin() + 100.0f) << "the view did not move";
}

}  // namespace
