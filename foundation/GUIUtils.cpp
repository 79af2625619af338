/*
 * Small ImGui widgets that draw a control and report the user's input in the same call. The public
 * widgets first make sure that a frame is open, directly or through the shared toolbar code. Both
 * fields go through one titled text box and write to the caller's value only after an accepted
 * edit. Enum names for toolbars come from the type registry, so the enum has to be registered
 * beforehand.
 */
#include "foundation/GUIUtils.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "foundation/Errors.h"

namespace HalvernTools::GUIUtils {
namespace {

// Turns a call at the wrong time into a ToolkitError naming the widget. The null test comes first
// because the frame flag is read through the context.
void RequireFrame(const char* widget) {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || !context->WithinFrameScope) {
        throw ToolkitError(std::string("GUIUtils::") + widget + ": called outside an ImGui frame");
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A whole number as a typed text gives it: blanks around it and a leading sign allowed.
std::optional<int> ReadWholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Rejects overflow and leftovers: "12x" stops at the x, before the end of the text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The title, then the field on the same row showing `shown`; the field's text when it changed in
// this frame.
std::optional<std::string> TitledField(const std::string& title, const std::string& shown, float width) {
    // The title scopes the field's ID, so two fields with the same title need different
    // surrounding IDs.
    ImGui::PushID(title.c_str());
    ImGui::TextUnformatted(title.c_str());
    ImGui::SameLine();
    if (width >= 0.0f) ImGui::SetNextItemWidth(width);
    // Must use the same label and ID scope as the InputText below, or the active field would not
    // be recognised.
    const ImGuiID id = ImGui::GetID("##field");
    std::string text = shown;
    // While the field is edited ImGui keeps the text as typed. Starting from it, only an edit counts
    // as a change: the text a value shows (" -5 " typed shows as "-5") would count in every frame.
    if (ImGui::GetActiveID() == id) {
        const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
        if (state != nullptr && state->TextAIsValid && state->TextA.Data != nullptr) text = state->TextA.Data;
    }
    const bool edited = ImGui::InputText("##field", &text);
    ImGui::PopID();
    if (!edited) return std::nullopt;
    return text;
}

}  // namespace

void URL(const std::string& name, const std::string& url) {
    RequireFrame("URL");
    if (ImGui::Button(name.c_str())) Engine::Runtime::Current().urlOpener().OpenURL(url);
}

std::string Toolbar(const std::string& val, const std::vector<std::string>& options, float width) {
    const auto found = std::find(options.begin(), options.end(), val);
    // A val missing from options gives -1: no button is highlighted, and without a press the
    // result is an empty string.
    const int selected = found == options.end() ? -1 : static_cast<int>(found - options.begin());
    const int pressed = detail::ToolbarIndex(selected, options, width);
    return pressed >= 0 ? options[static_cast<std::size_t>(pressed)] : std::string();
}

int detail::ToolbarIndex(int selected, const std::vector<std::string>& labels, float width) {
    RequireFrame("Toolbar");
    // Also keeps the division by count below away from zero.
    if (labels.empty()) return selected;
    const ImGuiStyle& style = ImGui::GetStyle();
    // Width 300, three labels and a spacing of 8 give (300 - 16) / 3, about 94.7 each. The minimum
    // of 1 keeps a narrow width from reaching 0, which means label size.
    const float count = static_cast<float>(labels.size());
    // Zero: ImGui sizes each button to its label.
    const float buttonWidth =
        width >= 0.0f ? std::max(1.0f, (width - style.ItemSpacing.x * (count - 1.0f)) / count) : 0.0f;
    int pressed = selected;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // The index as ID keeps buttons with equal labels apart.
        ImGui::PushID(static_cast<int>(i));
        const bool isSelected = static_cast<int>(i) == selected;
        if (isSelected) ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[ImGuiCol_ButtonActive]);
        // The loop goes on after a press, so the remaining buttons are still drawn.
        if (ImGui::Button(labels[i].c_str(), ImVec2(buttonWidth, 0.0f))) pressed = static_cast<int>(i);
        if (isSelected) ImGui::PopStyleColor();
        ImGui::PopID();
    }
    return pressed;
}

std::vector<std::pair<std::string, std::int64_t>> detail::EnumNames(std::type_index enumType) {
    const Engine::TypeInfo& type = Engine::TypeRegistry::Current().Get(enumType);
    std::vector<std::pair<std::string, std::int64_t>> names;
    for (const Engine::EnumValue& value : type.enumValues) names.emplace_back(value.name, value.value);
    // Ascending by number; names sharing a number keep their registered order.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return names;
}

bool IntField(const std::string& title, int& value, bool& changed, float width) {
    RequireFrame("IntField");
    const std::optional<std::string> text = TitledField(title, std::to_string(value), width);
    if (!text) return false;
    const std::optional<int> number = ReadWholeNumber(*text);
    // A half-typed "-" ends here: value stays, and the box keeps the typed text.
    if (!number) return false;
    value = *number;
    // Set but never cleared, so one flag can collect changes from several fields; the caller
    // resets it.
    changed = true;
    return true;
}

bool TextField(const std::string& title, std::string& value, bool& changed, float width) {
    RequireFrame("TextField");
    std::optional<std::string> text = TitledField(title, value, width);
    if (!text) return false;
    value = std::move(*text);
    changed = true;
    return true;
}

}  // namespace HalvernTools::GUIUtils
