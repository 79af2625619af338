#pragma once

// The rows of the Config page's editors. A value row reads its value through a getter and writes
// it through a setter; Show() re-reads the value into the row. Number rows apply a typed text when
// its editing ends (not on each keystroke): a text that parses is set and shown again; one that
// does not changes nothing, keeps the typed text and logs why. Bool rows set the value the moment
// the toggle changes. Showing a value never writes it back. A label row is read-only.
//
// Every row's title sits indent x 30 + 5 from the row's left edge (the title's left offset), so
// nesting shows through the indents.

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class IDebugPanelParamEditor {
public:
    virtual ~IDebugPanelParamEditor() = default;
    virtual void Show() = 0;
};

namespace detail {
// Sets the title's text and its left margin for the indent.
void ShowTitle(Engine::Label* title, const std::string& name, int indent);
}  // namespace detail

template <class T>
class DebugPanelParamEditor : public Engine::Component, public IDebugPanelParamEditor {
public:
    Engine::Handle<Engine::Label> title;
    std::function<T()> get;
    std::function<void(T)> set;

    IDebugPanelParamEditor& Init(const std::string& name, int indent, std::function<T()> getter,
                                 std::function<void(T)> setter) {
        detail::ShowTitle(title.Get(), name, indent);
        get = std::move(getter);
        set = std::move(setter);
        Show();
        // A row shown again for another value keeps its one subscription; it calls the new setter.
        if (!subscribed) Subscribe();
        subscribed = true;
        return *this;
    }

protected:
    // Subscribes to the row's control; called by the first Init.
    virtual void Subscribe() = 0;

private:
    bool subscribed = false;
};

template <class T>
class DebugPanelNumberEditor : public DebugPanelParamEditor<T> {
public:
    Engine::Handle<Engine::InputField> input;

    // Writes the value's shortest text into the input.
    void Show() override;
    [[nodiscard]] virtual bool TryParse(const std::string& text, T& value) const = 0;

protected:
    void Subscribe() override;
    // The end of an edit: set and show a parsed value; otherwise keep the text and log.
    void Apply(const std::string& text);

private:
    Engine::Connection endEdit;
};

// Whole numbers in the device's (here the "C") number format.
class DebugPanelIntEditor final : public DebugPanelNumberEditor<int> {
public:
    [[nodiscard]] bool TryParse(const std::string& text, int& value) const override;
};

// "." or "," as the decimal separator.
class DebugPanelFloatEditor final : public DebugPanelNumberEditor<float> {
public:
    [[nodiscard]] bool TryParse(const std::string& text, float& value) const override;
};

class DebugPanelDoubleEditor final : public DebugPanelNumberEditor<double> {
public:
    [[nodiscard]] bool TryParse(const std::string& text, double& value) const override;
};

class DebugPanelBoolEditor final : public DebugPanelParamEditor<bool> {
public:
    Engine::Handle<Engine::Toggle> toggle;

    void Show() override;

protected:
    void Subscribe() override;

private:
    Engine::Connection valueChanged;
};

class DebugPanelParamEditorLabel final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> title;

    void Show(const std::string& text, int indent) { detail::ShowTitle(title.Get(), text, indent); }
};

// The row templates of a config editor.
class ConfigEditorTemplates final : public Engine::Component {
public:
    Engine::Handle<DebugPanelBoolEditor> boolTemplate;
    Engine::Handle<DebugPanelFloatEditor> floatTemplate;
    Engine::Handle<DebugPanelDoubleEditor> doubleTemplate;
    Engine::Handle<DebugPanelIntEditor> intTemplate;
    Engine::Handle<DebugPanelParamEditorLabel> labelTemplate;
};

extern template class DebugPanelNumberEditor<int>;
extern template class DebugPanelNumberEditor<float>;
extern template class DebugPanelNumberEditor<double>;

}  // namespace HalvernTools::DebugTools
