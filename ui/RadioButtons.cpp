/*
 * Keeps a group of toggles in step with one index. Clicks and code both end in SetOnToggleInd,
 * which rewrites every toggle, while programChange keeps those writes from coming back as clicks.
 * Init runs once, from Awake or from an earlier SetOnToggleInd.
 */
#include "ui/RadioButtons.h"

namespace HalvernTools {

void RadioButtons::Awake() {
    if (!inited) Init();
}

void RadioButtons::Init() {
    // Set first, because SetOnToggleInd below would otherwise call Init again without end.
    inited = true;
    // The start value marks every toggle, even when it equals the current one.
    initing = true;
    SetOnToggleInd(startInd);
    initing = false;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Engine::Toggle* toggle = toggles[i].Get();
        if (toggle == nullptr) continue;
        const int index = static_cast<int>(i);
        toggleChanges.push_back(toggle->onValueChanged.Connect(this, [index](RadioButtons& group, bool isOn) {
            group.OnToggleChanged(index, isOn);
        }));
    }
}

void RadioButtons::SetOnToggleInd(int value) {
    // Applies startInd first, so a later Awake cannot overwrite the value set here.
    if (!inited) Init();
    if (value == toggleInd && !initing) return;
    toggleInd = value;
    programChange = true;
    const Engine::Handle<RadioButtons> self(this);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (Engine::Toggle* toggle = toggles[i].Get()) toggle->SetIsOn(static_cast<int>(i) == value);
        // A listener of the toggle may have destroyed the group.
        if (!self) return;
    }
    programChange = false;
}

void RadioButtons::OnToggleChanged(int index, bool isOn) {
    if (programChange) return;
    // With toggle 2 on, switching 2 off gives -1 and switching 0 on gives 0.
    int changed = toggleInd;
    if (index == toggleInd) {
        if (!isOn) changed = -1;
    } else if (isOn) {
        changed = index;
    }
    const Engine::Handle<RadioButtons> self(this);
    SetOnToggleInd(changed);
    if (self) onToggleIndChanged.Invoke(changed);
}

}  // namespace HalvernTools
