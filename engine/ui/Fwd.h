/*
 * Names the UI types so that headers can use pointers and references to them without including
 * their definitions; code that touches their members needs the full headers.
 */
#pragma once

// Forward declarations of the UI toolkit's types.

namespace Engine {

class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Dropdown;
class EventSystem;
class Font;
class Graphic;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class InputField;
class Label;
class LayoutElement;
class ContentSizeFitter;
class LayoutGroup;
class PointerEventData;
class RectMask;
class RectTransform;
class ScrollView;
class Selectable;
class Toggle;
class VerticalLayoutGroup;
struct RaycastResult;
struct UiState;

}  // namespace Engine
