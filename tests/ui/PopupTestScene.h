#pragma once

// A canvas with an event system and a window registry, and a yes/no window template, in the
// scene form, for the popup tests. Screen 1080 x 1920, canvas scale 1: canvas units are pixels.

namespace PopupTests {

constexpr const char* canvasScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
    {"id": 2, "type": "RectTransform"},
    {"id": 3, "type": "Canvas"}]},
  {"id": 4, "name": "Windows", "parent": 1, "components": [
    {"id": 5, "type": "RectTransform"},
    {"id": 6, "type": "Windows"}]},
  {"id": 7, "name": "EventSystem", "components": [{"id": 8, "type": "EventSystem"}]}
]})";

// The no button's centre is at screen (340, 760), yes at (740, 760), close at (540, 1460).
constexpr const char* yesNoTemplate = R"({"objects": [
  {"id": 1, "name": "YesNo", "active": false, "components": [
    {"id": 2, "type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
    {"id": 3, "type": "YesNoWindow", "fields": {"question": {"ref": 6}}}]},
  {"id": 4, "name": "Question", "parent": 1, "components": [
    {"id": 5, "type": "RectTransform"},
    {"id": 6, "type": "Label", "fields": {"raycastTarget": false}}]},
  {"id": 10, "name": "No", "parent": 1, "components": [
    {"id": 11, "type": "RectTransform", "fields": {"anchoredPosition": {"x": -200, "y": -200}, "sizeDelta": {"x": 300, "y": 120}}},
    {"id": 12, "type": "Image"},
    {"id": 13, "type": "Button"},
    {"id": 14, "type": "ClickCall", "fields": {"target": {"ref": 3}, "method": "OnNoPressed"}}]},
  {"id": 20, "name": "Yes", "parent": 1, "components": [
    {"id": 21, "type": "RectTransform", "fields": {"anchoredPosition": {"x": 200, "y": -200}, "sizeDelta": {"x": 300, "y": 120}}},
    {"id": 22, "type": "Image"},
    {"id": 23, "type": "Button"},
    {"id": 24, "type": "ClickCall", "fields": {"target": {"ref": 3}, "method": "OnYesPressed"}}]},
  {"id": 30, "name": "Close", "parent": 1, "components": [
    {"id": 31, "type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": 500}, "sizeDelta": {"x": 100, "y": 100}}},
    {"id": 32, "type": "Image"},
    {"id": 33, "type": "Button"},
    {"id": 34, "type": "ClickCall", "fields": {"target": {"ref": 3}, "method": "OnClosePressed"}}]}
]})";

}  // namespace PopupTests
