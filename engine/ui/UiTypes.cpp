/*
 * Describes the UI's enumerations, records and components to the type registry, giving each type
 * and field the name it goes by in data. Enumerations and records come first, then rectangles and
 * layout, graphics, and controls. Most fields are bound straight to a member. The anchored
 * position of a RectTransform is the exception, with its own functions for reading and writing
 * JSON.
 */
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// Several types here bind private members, which is why classes such as Slider and Toggle name
// this function as a friend. Within the function a base is registered ahead of the classes derived
// from it, as with LayoutGroup, Graphic and Selectable; keep new types in that order. The names in
// quotes are separate from the C++ names, so renaming a member need not change the name used in
// data.
void RegisterEngineUiTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // Font derives from ScriptableObject, not Component, and its one registered field is file.
    registry.Class<Font, ScriptableObject>("Engine.Font").Field(HT_MEMBER(Font, file));

    // --- Enumerations and records ---
    registry.Enum<RenderMode>("Engine.RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                    {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                    {"WorldSpace", RenderMode::WorldSpace}});
    // An enumeration nested in a class gets two names: a short one, and a full one that joins the
    // owner and the enumeration with a plus sign. The short name does not say whose it is, so the
    // full one is what tells apart two owners that use the same short name.
    registry.Enum<CanvasScaler::ScaleMode>("ScaleMode", "Engine.CanvasScaler+ScaleMode",
                                           {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                            {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    registry.Enum<CanvasScaler::ScreenMatchMode>("ScreenMatchMode", "Engine.CanvasScaler+ScreenMatchMode",
                                                 {{"MatchWidthOrHeight",
                                                   CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                                                  {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                                                  {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    // The names pair with values 0 to 8, row by row, and AlignmentOnAxis computes with those
    // numbers. MiddleRight is 5: 5 % 3 = 2 gives 1 along x, and 5 / 3 = 1 gives 0.5 along y.
    // Reordering the enumeration would therefore move content, not just rename it.
    registry.Enum<TextAnchor>("Engine.TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                    {"UpperCenter", TextAnchor::UpperCenter},
                                                    {"UpperRight", TextAnchor::UpperRight},
                                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                                    {"MiddleRight", TextAnchor::MiddleRight},
                                                    {"LowerLeft", TextAnchor::LowerLeft},
                                                    {"LowerCenter", TextAnchor::LowerCenter},
                                                    {"LowerRight", TextAnchor::LowerRight}});
    // The short name here is just Type, so the owner's name in the full form matters most for this
    // one.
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
    // The values behind these two names are 0 and 2. No name stands for 1, so the names cannot be
    // replaced by their positions in this list.
    registry.Enum<ScrollView::MovementType>("MovementType", "Engine.ScrollView+MovementType",
                                            {{"Unrestricted", ScrollView::MovementType::Unrestricted},
                                             {"Clamped", ScrollView::MovementType::Clamped}});
    // The four edges are registered as a record because LayoutGroup holds them as a single field,
    // padding.
    registry.Struct<RectOffset>("Engine.RectOffset")
        .Field(HT_MEMBER(RectOffset, left))
        .Field(HT_MEMBER(RectOffset, right))
        .Field(HT_MEMBER(RectOffset, top))
        .Field(HT_MEMBER(RectOffset, bottom));
    // Selectable holds this record as its colors field. StateColor has no case for
    // highlightedColor, so a value for it can be held but is never shown as a tint.
    // colorMultiplier scales whichever colour is chosen, and fadeDuration is in seconds.
    registry.Struct<ColorBlock>("Engine.ColorBlock")
        .Field(HT_MEMBER(ColorBlock, normalColor))
        .Field(HT_MEMBER(ColorBlock, highlightedColor))
        .Field(HT_MEMBER(ColorBlock, pressedColor))
        .Field(HT_MEMBER(ColorBlock, selectedColor))
        .Field(HT_MEMBER(ColorBlock, disabledColor))
        .Field(HT_MEMBER(ColorBlock, colorMultiplier))
        .Field(HT_MEMBER(ColorBlock, fadeDuration));
    // One entry of a dropdown. It is registered before Dropdown, whose options field is made of
    // these.
    registry.Struct<Dropdown::OptionData>("OptionData", "Engine.Dropdown+OptionData")
        .Field(HT_MEMBER(Dropdown::OptionData, text))
        .Field(HT_MEMBER(Dropdown::OptionData, image));

    // --- Layout of rectangles ---
    {
        // The registration is kept in a variable because one field has to be added by hand between
        // the ordinary ones. The resulting order is anchorMin, anchorMax, anchoredPosition,
        // sizeDelta, pivot.
        auto rect = registry.Class<RectTransform, Transform>("Engine.RectTransform")
                        .Field("anchorMin", &RectTransform::anchorMinValue)
                        .Field("anchorMax", &RectTransform::anchorMaxValue);
        // The anchored position read from data wins over the plain local position the scene form
        // also holds (that one is relative to wherever the original sat), so it has its own kind.
        FieldInfo anchored;
        anchored.name = "anchoredPosition";
        // The Custom kind sends reading and writing through the two functions below instead of
        // treating the field as a plain vector in memory. That is needed because setting the
        // position must also update appliedLocal.
        anchored.type.kind = ValueKind::Custom;
        anchored.type.size = sizeof(Vector2);
        auto ops = std::make_shared<CustomOps>();
        // The field still gives its type as a vector, which matches the x and y object it reads
        // and writes.
        ops->typeName = "Engine.Vector2";
        // The pointer is the whole RectTransform, as handed out by the address function below, and
        // not a Vector2. Writing asks anchoredPosition() for the position, while reading fills the
        // stored anchoredPositionValue.
        ops->toJson = [](const void* value, nlohmann::ordered_json& out) {
            const Vector2 at = static_cast<const RectTransform*>(value)->anchoredPosition();
            out = nlohmann::ordered_json{{"x", FloatToJson(at.x)}, {"y", FloatToJson(at.y)}};
        };
        // The returned text is the error message.
        ops->fromJson = [](void* value, const nlohmann::ordered_json& in) -> std::string {
            if (!in.is_object()) return "expected an object with x and y";
            auto* target = static_cast<RectTransform*>(value);
            // Reading starts from the stored position, so a key left out keeps its value. With (3,
            // 4) stored, an object holding only x = 7 gives (7, 4).
            Vector2 at = target->anchoredPositionValue;
            for (const auto& [key, number] : in.items()) {
                const std::optional<float> parsed = FloatFromJson(number);
                // The key is checked before the number, so a misspelt key with a bad value is
                // reported as an unknown field.
                if (key != "x" && key != "y") return "unknown field '" + key + "'";
                if (!parsed) return "field '" + key + "': expected a number";
                (key == "x" ? at.x : at.y) = *parsed;
            }
            // The position is stored only after every key has passed. An object with a good x and
            // an unknown z returns an error and leaves the old position whole.
            target->anchoredPositionValue = at;
            // The local position stops counting as moved, so the next sync places it from here.
            const Vector3 local = target->localPosition();
            target->appliedLocal = {local.x, local.y};
            return {};
        };
        // The functions must be filled in before this point, since the move leaves ops empty.
        anchored.type.custom = std::move(ops);
        // The owner arrives as an untyped pointer that must have been made from a Reflectable
        // pointer. It is turned back into exactly that type first, and only then cast down,
        // because a base part need not sit at the same address as the whole object. The cast gives
        // null for an object that is no RectTransform. The result is the object itself, which is
        // what both JSON functions expect.
        anchored.address = [](void* owner) -> void* {
            return dynamic_cast<RectTransform*>(static_cast<Reflectable*>(owner));
        };
        // The hand-made field goes directly into the type's field list, behind the two anchors
        // added so far.
        rect.Info().fields.push_back(std::move(anchored));
        rect.Field("sizeDelta", &RectTransform::sizeDeltaValue).Field("pivot", &RectTransform::pivotValue);
    }
    // scaleFactor is bound to the stored scaleFactorValue. CanvasScaler below has a scaleFactor of
    // its own, which is a different field on a different component.
    registry.Class<Canvas, Component>("Engine.Canvas")
        .Field(HT_MEMBER(Canvas, renderMode))
        .Field(HT_MEMBER(Canvas, worldCamera))
        .Field(HT_MEMBER(Canvas, planeDistance))
        .Field(HT_MEMBER(Canvas, sortingOrder))
        .Field(HT_MEMBER(Canvas, overrideSorting))
        .Field("scaleFactor", &Canvas::scaleFactorValue);
    registry.Class<CanvasScaler, Component>("Engine.CanvasScaler")
        .Field(HT_MEMBER(CanvasScaler, uiScaleMode))
        .Field(HT_MEMBER(CanvasScaler, scaleFactor))
        .Field(HT_MEMBER(CanvasScaler, referenceResolution))
        .Field(HT_MEMBER(CanvasScaler, screenMatchMode))
        .Field(HT_MEMBER(CanvasScaler, matchWidthOrHeight))
        .Field(HT_MEMBER(CanvasScaler, referencePixelsPerUnit));
    // These four are bound to the stored members, whose Value suffix is left off in data.
    registry.Class<CanvasGroup, Component>("Engine.CanvasGroup")
        .Field("alpha", &CanvasGroup::alphaValue)
        .Field("interactable", &CanvasGroup::interactableValue)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycastsValue)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroupsValue);
    // It has no fields to register, but still needs a name so that data can refer to it.
    registry.Class<RectMask, Component>("Engine.RectMask");
    registry.Class<LayoutElement, Component>("Engine.LayoutElement")
        .Field(HT_MEMBER(LayoutElement, ignoreLayout))
        .Field(HT_MEMBER(LayoutElement, minWidth))
        .Field(HT_MEMBER(LayoutElement, minHeight))
        .Field(HT_MEMBER(LayoutElement, preferredWidth))
        .Field(HT_MEMBER(LayoutElement, preferredHeight))
        .Field(HT_MEMBER(LayoutElement, flexibleWidth))
        .Field(HT_MEMBER(LayoutElement, flexibleHeight));
    registry.Class<ContentSizeFitter, Component>("Engine.ContentSizeFitter")
        .Field(HT_MEMBER(ContentSizeFitter, horizontalFit))
        .Field(HT_MEMBER(ContentSizeFitter, verticalFit));
    // padding and childAlignment use the RectOffset record and the TextAnchor enumeration
    // registered above.
    registry.Class<LayoutGroup, Component>("Engine.LayoutGroup")
        .Field(HT_MEMBER(LayoutGroup, padding))
        .Field(HT_MEMBER(LayoutGroup, childAlignment));
    // Marked abstract: it holds the fields that the horizontal and vertical groups share, and
    // those two add none of their own. A setting meant for both directions belongs here.
    registry.Class<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Engine.HorizontalOrVerticalLayoutGroup")
        .Abstract()
        .Field(HT_MEMBER(HorizontalOrVerticalLayoutGroup, spacing))
        .Field(HT_MEMBER(HorizontalOrVerticalLayoutGroup, childForceExpandWidth))
        .Field(HT_MEMBER(HorizontalOrVerticalLayoutGroup, childForceExpandHeight))
        .Field(HT_MEMBER(HorizontalOrVerticalLayoutGroup, childControlWidth))
        .Field(HT_MEMBER(HorizontalOrVerticalLayoutGroup, childControlHeight))
        .Field(HT_MEMBER(HorizontalOrVerticalLayoutGroup, reverseArrangement));
    registry.Class<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.HorizontalLayoutGroup");
    registry.Class<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.VerticalLayoutGroup");

    // --- What is drawn ---
    registry.Class<Graphic, Component>("Engine.Graphic")
        .Abstract()
        .Field(HT_MEMBER(Graphic, color))
        .Field(HT_MEMBER(Graphic, raycastTarget));
    // type and fillMethod use the nested enumerations registered above. fillAmount is bound to the
    // stored fillAmountValue.
    registry.Class<Image, Graphic>("Engine.Image")
        .Field(HT_MEMBER(Image, sprite))
        .Field(HT_MEMBER(Image, type))
        .Field(HT_MEMBER(Image, fillMethod))
        .Field(HT_MEMBER(Image, fillOrigin))
        .Field(HT_MEMBER(Image, fillClockwise))
        .Field(HT_MEMBER(Image, preserveAspect))
        .Field("fillAmount", &Image::fillAmountValue);
    registry.Class<Label, Graphic>("Engine.Label")
        .Field(HT_MEMBER(Label, text))
        .Field(HT_MEMBER(Label, font))
        .Field(HT_MEMBER(Label, fontSize))
        .Field(HT_MEMBER(Label, alignment))
        .Field(HT_MEMBER(Label, richText))
        .Field(HT_MEMBER(Label, bestFit))
        .Field(HT_MEMBER(Label, bestFitMinSize));
    registry.Class<Outline, Component>("Engine.Outline")
        .Field(HT_MEMBER(Outline, effectColor))
        .Field(HT_MEMBER(Outline, effectDistance))
        .Field(HT_MEMBER(Outline, useGraphicAlpha));

    // --- Controls and events ---
    registry.Class<Selectable, Component>("Engine.Selectable")
        .Field(HT_MEMBER(Selectable, interactable))
        .Field(HT_MEMBER(Selectable, targetGraphic))
        .Field(HT_MEMBER(Selectable, colors));
    registry.Class<Button, Selectable>("Engine.Button");
    // isOn is bound to the stored value and not to SetIsOn, so this binding raises no
    // onValueChanged. Toggle::Awake calls ShowGraphic, which brings the checkmark into line with
    // whatever value is stored by then.
    registry.Class<Toggle, Selectable>("Engine.Toggle")
        .Field(HT_MEMBER(Toggle, graphic))
        .Field("isOn", &Toggle::isOnValue);
    // value is bound to the stored number, past the clamping and rounding in SetValue. Data should
    // therefore hold a value already inside the range, and a whole one when wholeNumbers is set.
    registry.Class<Slider, Selectable>("Engine.Slider")
        .Field(HT_MEMBER(Slider, minValue))
        .Field(HT_MEMBER(Slider, maxValue))
        .Field(HT_MEMBER(Slider, wholeNumbers))
        .Field("value", &Slider::sliderValue);
    // text is bound to the stored textValue, while textComponent and placeholder are separate
    // fields.
    registry.Class<InputField, Selectable>("Engine.InputField")
        .Field(HT_MEMBER(InputField, textComponent))
        .Field(HT_MEMBER(InputField, placeholder))
        .Field(HT_MEMBER(InputField, contentType))
        .Field(HT_MEMBER(InputField, lineType))
        .Field(HT_MEMBER(InputField, characterLimit))
        .Field("text", &InputField::textValue);
    registry.Class<Dropdown, Selectable>("Engine.Dropdown")
        .Field(HT_MEMBER(Dropdown, options))
        .Field(HT_MEMBER(Dropdown, captionText))
        .Field(HT_MEMBER(Dropdown, itemHeight))
        .Field("value", &Dropdown::valueIndex);
    // Only the settings are registered. The pointer start, content start and dragging flag belong
    // to a drag in progress and stay out of data, and so does the onValueChanged event. viewport
    // may be left unset, in which case the view's own rectangle is used.
    registry.Class<ScrollView, Component>("Engine.ScrollView")
        .Field(HT_MEMBER(ScrollView, content))
        .Field(HT_MEMBER(ScrollView, viewport))
        .Field(HT_MEMBER(ScrollView, horizontal))
        .Field(HT_MEMBER(ScrollView, vertical))
        .Field(HT_MEMBER(ScrollView, movementType))
        .Field(HT_MEMBER(ScrollView, scrollSensitivity));
    registry.Class<EventSystem, Component>("Engine.EventSystem").Field(HT_MEMBER(EventSystem, pixelDragThreshold));
}

}  // namespace Engine
