/*
 * Runs the subclass's Customize from Awake and offers it two setters that ignore a null target or
 * value, so an unset setting leaves the existing font or sprite alone.
 */
#include "ui/WindowCustomization.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace HalvernTools {

void WindowCustomization::Awake() { Customize(); }

void WindowCustomization::SetFont(Engine::Label* label, Engine::Font* font) {
    if (label != nullptr && font != nullptr) label->font = font;
}

void WindowCustomization::SetPic(Engine::Image* image, Engine::Sprite* sprite) {
    if (image != nullptr && sprite != nullptr) image->sprite = sprite;
}

}  // namespace HalvernTools
