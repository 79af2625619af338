/*
 * Moves values between the Config page's rows and the callbacks given to Init. An edit is parsed
 * if it is text, passed to the setter, and then read back through the getter, so the row shows
 * what was really stored. The setter may rebuild the page and destroy the row, so each path checks
 * that the row survived before touching it again.
 */
#include "debug/DebugPanelParamEditor.h"

#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/StringUtils.h"

namespace HalvernTools::DebugTools {
namespace {

std::string Text(int value) { return std::to_string(value); }
std::string Text(float value) { return detail::FormatNumber(value); }
std::string Text(double value) { return detail::FormatNumber(value); }

// Sets the value through a copy of the row's setter, which may destroy the row and itself with it;
// whether the row still stands, to be shown again.
template <class T>
bool StandsAfterSetting(Engine::Component& row, const std::function<void(T)>& set, T value) {
    // The handle is taken before the call, since the row can't be asked afterwards whether it
    // still exists. The local copy keeps the running callable alive if the row's own one is
    // destroyed.
    const Engine::Handle<Engine::Component> stands(&row);
    const std::function<void(T)> setter = set;
    setter(value);
    return static_cast<bool>(stands);
}

}  // namespace

void detail::ShowTitle(Engine::Label* title, const std::string& name, int indent) {
    if (title == nullptr) return;
    title->text = name;
    // Only the left offset changes, and the vertical one is written back as read. Indent 0 gives
    // 5, indent 2 gives 65.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&title->transform())) {
        const Engine::Vector2 offset = rect->offsetMin();
        rect->SetOffsetMin({static_cast<float>(indent) * 30.0f + 5.0f, offset.y});
    }
}

template <class T>
void DebugPanelNumberEditor<T>::Show() {
    Engine::InputField* field = input.Get();
    if (field == nullptr || !this->get) return;
    field->SetTextWithoutNotify(Text(this->get()));
}

template <class T>
void DebugPanelNumberEditor<T>::Subscribe() {
    Engine::InputField* field = input.Get();
    if (field == nullptr) return;
    endEdit = field->onEndEdit.Connect(this, &DebugPanelNumberEditor<T>::Apply);
}

template <class T>
void DebugPanelNumberEditor<T>::Apply(const std::string& text) {
    T value{};
    if (!TryParse(text, value)) {
        const Engine::Label* caption = this->title.Get();
        Engine::Log::Error("Config editor: \"%s\" is not a number for %s; the value stays as it was", text.c_str(),
                           caption != nullptr ? caption->text.c_str() : "this row");
        return;
    }
    // Returning here is required when the row is gone: Show would use a destroyed object.
    // Otherwise Show replaces the typed text, so if a setter limits 50 to 10, the field shows 10.
    if (this->set && !StandsAfterSetting(*this, this->set, value)) return;
    Show();
}

bool DebugPanelIntEditor::TryParse(const std::string& text, int& value) const {
    return detail::ParseWhole(text, value);
}

bool DebugPanelFloatEditor::TryParse(const std::string& text, float& value) const {
    return StringUtils::TryParse(text, value);
}

bool DebugPanelDoubleEditor::TryParse(const std::string& text, double& value) const {
    return StringUtils::TryParse(text, value);
}

void DebugPanelBoolEditor::Show() {
    Engine::Toggle* control = toggle.Get();
    if (control != nullptr && get) control->SetIsOnWithoutNotify(get());
}

void DebugPanelBoolEditor::Subscribe() {
    Engine::Toggle* control = toggle.Get();
    if (control == nullptr) return;
    valueChanged = control->onValueChanged.Connect(this, [](DebugPanelBoolEditor& row, bool isOn) {
        // The same survival rule as for number rows. If the setter refuses the change, Show puts
        // the toggle back to the getter's value.
        if (row.set && !StandsAfterSetting(row, row.set, isOn)) return;
        row.Show();
    });
}

// The member definitions live in this source file, and the header declares these instantiations
// extern. Another number type needs a line in both places, or linking fails.
template class DebugPanelNumberEditor<int>;
template class DebugPanelNumberEditor<float>;
template class DebugPanelNumberEditor<double>;

}  // namespace HalvernTools::DebugTools
