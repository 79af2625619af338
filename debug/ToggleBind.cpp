/*
 * Both helpers look their controls up through handles on each call, so a destroyed toggle reads as
 * off and a destroyed label as empty text.
 */
#include "debug/ToggleBind.h"

#include <utility>

namespace HalvernTools::DebugTools {

ToggleBind::ToggleBind(Engine::Toggle& target, std::function<void(bool)> onChange)
    : toggle(&target), action(std::move(onChange)) {
    if (!action) return;
    action(target.isOn());
    // The listener keeps its own copy of the action, so it works without this object and ignores
    // later changes to the member.
    target.onValueChanged.AddListener([call = action](bool isOn) { call(isOn); });
}

bool ToggleBind::isOn() const {
    const Engine::Toggle* target = toggle.Get();
    return target != nullptr && target->isOn();
}

std::string TextOrRichText::text() const {
    if (const Engine::Label* label = _text.Get()) return label->text;
    if (const Engine::Label* label = _richText.Get()) return label->text;
    return {};
}

void TextOrRichText::SetText(const std::string& value) {
    if (Engine::Label* label = _text.Get()) {
        label->text = value;
    } else if (Engine::Label* rich = _richText.Get()) {
        rich->text = value;
    }
}

}  // namespace HalvernTools::DebugTools
