#pragma once

// Small immediate-mode widgets for tool windows, drawn with Dear ImGui into the current window of
// the current ImGui frame (calling them outside a frame is a ToolkitError). Only builds with the
// window (POMVALE_WINDOW) have ImGui, and so these widgets. Main thread only.
//
// Widths are in ImGui's pixels; a negative width means ImGui's default width. Titles double as
// the widgets' ImGui ids, so two fields with one title in one window share their state.

#include "PomvaleWindow.h"

#if !POMVALE_HAS_WINDOW
#error "GUIUtils needs Dear ImGui, which only the build with the window (POMVALE_WINDOW=ON) has"
#endif

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace HalvernTools::GUIUtils {

// A button labelled name; pressing it opens url with the platform's URL opener.
void URL(const std::string& name, const std::string& url);

// A row of buttons, one per option text, with the one equal to val shown selected. Returns the
// option pressed in this frame, else val when it is one of the options, else an empty text (none
// is selected). width is the whole row's.
[[nodiscard]] std::string Toolbar(const std::string& val, const std::vector<std::string>& options, float width = -1.0f);

namespace detail {
// A row of buttons over the labels with the one at selected (-1: none) shown selected; the index
// pressed in this frame, else selected.
[[nodiscard]] int ToolbarIndex(int selected, const std::vector<std::string>& labels, float width);
// The value names of a registered enumeration with their numbers, in ascending order of number
// (the registry's EngineError when it is not registered).
[[nodiscard]] std::vector<std::pair<std::string, std::int64_t>> EnumNames(std::type_index enumType);
}  // namespace detail

// The same over the value names of the registered enumeration T; returns the value pressed in
// this frame, else val.
template <class T>
    requires std::is_enum_v<T>
[[nodiscard]] T Toolbar(T val, float width = -1.0f) {
    const std::vector<std::pair<std::string, std::int64_t>> names = detail::EnumNames(typeid(T));
    std::vector<std::string> labels;
    int selected = -1;
    for (const auto& [name, number] : names) {
        if (selected < 0 && number == static_cast<std::int64_t>(val)) selected = static_cast<int>(labels.size());
        labels.push_back(name);
    }
    const int pressed = detail::ToolbarIndex(selected, labels, width);
    return pressed >= 0 ? static_cast<T>(names[static_cast<std::size_t>(pressed)].second) : val;
}

// A title and a text field in one row, the field showing value. When the text was changed in this
// frame and reads as a whole number (blanks around it and a sign allowed, within the int range),
// writes the number to value, sets changed and returns true; otherwise returns false and leaves
// both as they are. width is the field's.
bool IntField(const std::string& title, int& value, bool& changed, float width = -1.0f);
// The same for text: a text changed in this frame goes to value, sets changed, returns true.
bool TextField(const std::string& title, std::string& value, bool& changed, float width = -1.0f);

}  // namespace HalvernTools::GUIUtils
