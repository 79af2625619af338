#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/reflect/JsonFields.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"

namespace Engine {

void RegisterEngineUiTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    if (registry.Find<Canvas>() != nullptr) return;

    if (registry.Find<Camera>() == nullptr) {
        registry.Class<Camera, Component>("Engine.Camera")
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("depth", &Camera::depth)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    // --- Assets ---
    registry.Class<Sprite, ScriptableObject>("Engine.Sprite")
        .Field("size", &Sprite::size)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("file", &Sprite::file);
    registry.Class<Font, ScriptableObject>("Engine.Font").Field("file", &Font::file);
    registry.Class<AnimationClip, ScriptableObject>("Engine.AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop);
    registry.Class<AudioClip, ScriptableObject>("Engine.AudioClip").Field("length", &AudioClip::length);

    // --- Enumerations and records ---
    registry.Enum<RenderMode>("Engine.RenderMode",
                              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                               {"WorldSpace", RenderMode::WorldSpace}});
    registry.Enum<CanvasScaler::ScaleMode>("ScaleMode", "Engine.CanvasScaler+ScaleMode",
                                           {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                            {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    registry.Enum<CanvasScaler::ScreenMatchMode>("ScreenMatchMode", "Engine.CanvasScaler+ScreenMatchMode",
                                                 {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                                                  {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                                                  {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    registry.Enum<TextAnchor>("Engine.TextAnchor",
                              {{"UpperLeft", TextAnchor::UpperLeft},
                               {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight},
                               {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter},
                               {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft},
                               {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}});
    registry.Enum<Image::Type>("Type", "Engine.Image+Type",
                               {{"Simple", Image::Type::Simple},
                                {"Sliced", Image::Type::Sliced},
                                {"Tiled", Image::Type::Tiled},
                                {"Filled", Image::Type::Filled}});
    registry.Enum<Image::FillMethod>("FillMethod", "Engine.Image+FillMethod",
                                     {{"Horizontal", Image::FillMethod::Horizontal},
                                      {"Vertical", Image::FillMethod::Vertical},
                                      {"Radial90", Image::FillMethod::Radial90},
                                      {"Radial180", Image::FillMethod::Radial180},
                                      {"Radial360", Image::FillMethod::Radial360}});
    registry.Enum<InputField::ContentType>("ContentType", "Engine.InputField+ContentType",
                                           {{"Standard", InputField::ContentType::Standard},
                                            {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                            {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                            {"Alphanumeric", InputField::ContentType::Alphanumeric}});
    registry.Enum<InputField::LineType>("LineType", "Engine.InputField+LineType",
                                        {{"SingleLine", InputField::LineType::SingleLine},
                                         {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
    registry.Enum<ContentSizeFitter::FitMode>("FitMode", "Engine.ContentSizeFitter+FitMode",
                                              {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                               {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                               {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    registry.Enum<ScrollView::MovementType>("MovementType", "Engine.ScrollView+MovementType",
                                            {{"Unrestricted", ScrollView::MovementType::Unrestricted},
                                             {"Clamped", ScrollView::MovementType::Clamped}});
    registry.Struct<RectOffset>("Engine.RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    registry.Struct<ColorBlock>("Engine.ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    registry.Struct<Dropdown::OptionData>("OptionData", "Engine.Dropdown+OptionData")
        .Field("text", &Dropdown::OptionData::text)
        .Field("image", &Dropdown::OptionData::image);

    // --- Layout of rectangles ---
    {
        auto rect = registry.Class<RectTransform, Transform>("Engine.RectTransform")
                        .Field("anchorMin", &RectTransform::anchorMinValue)
                        .Field("anchorMax", &RectTransform::anchorMaxValue);
        // The anchored position read from data wins over the plain local position the scene form
        // also holds (that one is relative to wherever the original sat), so it has its own kind.
        FieldInfo anchored;
        anchored.name = "anchoredPosition";
        anchored.type.kind = ValueKind::Custom;
        anchored.type.size = sizeof(Vector2);
        auto ops = std::make_shared<CustomOps>();
        ops->typeName = "Engine.Vector2";
        ops->toJson = [](const void* value, nlohmann::ordered_json& out) {
            const Vector2 at = static_cast<const RectTransform*>(value)->anchoredPosition();
            out = nlohmann::ordered_json{{"x", FloatToJson(at.x)}, {"y", FloatToJson(at.y)}};
        };
        ops->fromJson = [](void* value, const nlohmann::ordered_json& in) -> std::string {
            if (!in.is_object()) return "expected an object with x and y";
            auto* target = static_cast<RectTransform*>(value);
            Vector2 at = target->anchoredPositionValue;
            for (const auto& [key, number] : in.items()) {
                const std::optional<float> parsed = FloatFromJson(number);
                if (key != "x" && key != "y") return "unknown field '" + key + "'";
                if (!parsed) return "field '" + key + "': expected a number";
                (key == "x" ? at.x : at.y) = *parsed;
            }
            target->anchoredPositionValue = at;
            // The local position stops counting as moved, so the next sync places it from here.
            const Vector3 local = target->localPosition();
            target->appliedLocal = {local.x, local.y};
            return {};
        };
        anchored.type.custom = std::move(ops);
        anchored.address = [](void* owner) -> void* {
            return dynamic_cast<RectTransform*>(static_cast<Reflectable*>(owner));
        };
        rect.Info().fields.push_back(std::move(anchored));
        rect.Field("sizeDelta", &RectTransform::sizeDeltaValue).Field("pivot", &RectTransform::pivotValue);
    }
    registry.Class<Canvas, Component>("Engine.Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactorValue);
    registry.Class<CanvasScaler, Component>("Engine.CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    registry.Class<CanvasGroup, Component>("Engine.CanvasGroup")
        .Field("alpha", &CanvasGroup::alphaValue)
        .Field("interactable", &CanvasGroup::interactableValue)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycastsValue)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroupsValue);
    registry.Class<RectMask, Component>("Engine.RectMask");
    registry.Class<LayoutElement, Component>("Engine.LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    registry.Class<ContentSizeFitter, Component>("Engine.ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    registry.Class<LayoutGroup, Component>("Engine.LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    registry.Class<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Engine.HorizontalOrVerticalLayoutGroup")
        .Abstract()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    registry.Class<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.HorizontalLayoutGroup");
    registry.Class<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.VerticalLayoutGroup");

    // --- What is drawn ---
    registry.Class<Graphic, Component>("Engine.Graphic")
        .Abstract()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    registry.Class<Image, Graphic>("Engine.Image")
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillAmount", &Image::fillAmountValue);
    registry.Class<Label, Graphic>("Engine.Label")
        .Field("text", &Label::text)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("richText", &Label::richText)
        .Field("bestFit", &Label::bestFit)
        .Field("bestFitMinSize", &Label::bestFitMinSize);
    registry.Class<Outline, Component>("Engine.Outline")
        .Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance)
        .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
    registry.Class<SpriteRenderer, Component>("Engine.SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    registry.Class<ClipPlayer, Component>("Engine.ClipPlayer")
        .Field("clip", &ClipPlayer::clip)
        .Field("clips", &ClipPlayer::clips)
        .Field("playAutomatically", &ClipPlayer::playAutomatically);

    // --- Controls and events ---
    registry.Class<Selectable, Component>("Engine.Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
    registry.Class<Button, Selectable>("Engine.Button");
    registry.Class<Toggle, Selectable>("Engine.Toggle")
        .Field("graphic", &Toggle::graphic)
        .Field("isOn", &Toggle::isOnValue);
    registry.Class<Slider, Selectable>("Engine.Slider").Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue).Field("wholeNumbers", &Slider::wholeNumbers).Field("value", &Slider::sliderValue);
    registry.Class<InputField, Selectable>("Engine.InputField")
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("text", &InputField::textValue);
    registry.Class<Dropdown, Selectable>("Engine.Dropdown")
        .Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("value", &Dropdown::valueIndex);
    registry.Class<ScrollView, Component>("Engine.ScrollView")
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity);
    registry.Class<EventSystem, Component>("Engine.EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace Engine
