// The UI draw builder's images: simple, sliced, tiled and filled, with or without a picture.

#include "engine/assets/Sprite.h"
#include "engine/render/detail/PictureShapes.h"
#include "engine/render/detail/UiDrawBuilder.h"
#include "engine/render/detail/UiMapper.h"
#include "engine/ui/Image.h"

namespace Engine::detail {
namespace {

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

void UiDrawBuilder::DrawImage(const Image& image, const UiDrawItem& item, const UiMapper& mapper,
                              ISpritePictures& pictures) {
    Color tint = image.color * image.tintColor();
    tint.a *= item.alpha;
    if (!(tint.a > 0.0f)) return;
    const ImU32 color = PackColor(tint);
    const Sprite* sprite = image.sprite.Get();
    const SpritePicture* picture = sprite != nullptr ? pictures.Find(*sprite) : nullptr;
    itemPicture = picture != nullptr ? picture->texture : nullptr;
    Rect rect = item.rect;
    const bool keepsAspect = image.type == Image::Type::Simple || image.type == Image::Type::Filled;
    if (picture != nullptr && image.preserveAspect && keepsAspect && picture->height > 0.0f) {
        rect = FitAspect(rect, picture->width / picture->height);
    }

    if (image.type == Image::Type::Filled) {
        EmitFan(mapper, rect, FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()),
                picture != nullptr, color);
        return;
    }
    if (picture != nullptr && image.type == Image::Type::Tiled) {
        DrawTiled(image, rect, mapper, color);
        return;
    }
    const bool sliced =
        image.type == Image::Type::Sliced && picture != nullptr &&
        (picture->borderLeft + picture->borderRight + picture->borderTop + picture->borderBottom) > 0.0f;
    if (sliced) {
        DrawSliced(*sprite, *picture, rect, mapper, color);
        return;
    }
    const Vector2 low{rect.xMin(), rect.yMin()};
    const Vector2 high{rect.xMax(), rect.yMax()};
    if (picture != nullptr) {
        EmitRect(mapper, low, high, ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), true, color);
    } else {
        EmitRect(mapper, low, high, whiteUv, whiteUv, false, color);
    }
}

// The picture repeated at the sprite's native size in canvas units (the size a native-sized image
// would have), from the rectangle's bottom-left corner; the canvas's scale applies as it does to
// everything on it.
void UiDrawBuilder::DrawTiled(const Image& image, const Rect& rect, const UiMapper& mapper, ImU32 color) {
    TileRect(rect, image.preferredSize(), tiles);
    for (const Tile& tile : tiles) {
        // Texture v runs down from the picture's top row.
        EmitRect(mapper, tile.low, tile.high, ImVec2(tile.uvLow.x, 1.0f - tile.uvLow.y),
                 ImVec2(tile.uvHigh.x, 1.0f - tile.uvHigh.y), true, color);
    }
}

// Nine parts: the border keeps its size in canvas units (one picture pixel per unit at 100 pixels
// per unit), shrunk together when the rectangle is smaller than the borders.
void UiDrawBuilder::DrawSliced(const Sprite& sprite, const SpritePicture& picture, const Rect& rect,
                               const UiMapper& mapper, ImU32 color) {
    const float unitsPerPixel = sprite.pixelsPerUnit > 0.0f ? 100.0f / sprite.pixelsPerUnit : 1.0f;
    float left = picture.borderLeft * unitsPerPixel;
    float right = picture.borderRight * unitsPerPixel;
    float bottom = picture.borderBottom * unitsPerPixel;
    float top = picture.borderTop * unitsPerPixel;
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
    const float us[4] = {0.0f, picture.borderLeft / picture.width, 1.0f - picture.borderRight / picture.width, 1.0f};
    // Texture v runs down from the picture's top row.
    const float vs[4] = {1.0f, 1.0f - picture.borderBottom / picture.height, picture.borderTop / picture.height, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EmitRect(mapper, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, ImVec2(us[column], vs[row]),
                     ImVec2(us[column + 1], vs[row + 1]), true, color);
        }
    }
}

}  // namespace Engine::detail
