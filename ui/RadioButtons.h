#pragma once

// A group of toggles of which at most one is on. onToggleInd is the index of the toggle that is
// on (-1: none). A player switching a toggle on switches the previous one off; switching the
// current one off leaves none on; both raise onToggleIndChanged once with the new index. Writing
// onToggleInd from code switches the toggles accordingly and raises nothing.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools {

class RadioButtons final : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Toggle>> toggles;
    int startInd = -1;
    Engine::Event<int> onToggleIndChanged;

    [[nodiscard]] int onToggleInd() const noexcept { return toggleInd; }
    void SetOnToggleInd(int value);

    void Awake() override;

private:
    void Init();
    void OnToggleChanged(int index, bool isOn);

    int toggleInd = -1;
    bool programChange = false;
    bool inited = false;
    bool initing = false;
    std::vector<Engine::Connection> toggleChanges;
};

}  // namespace HalvernTools
