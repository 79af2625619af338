#include "ui/ClickCall.h"

#include <vector>

#include "engine/ui/Button.h"
#include "foundation/Errors.h"

namespace HalvernTools {

namespace {

struct Method {
    std::type_index type;
    std::string name;
    std::function<bool(Engine::Component&)> call;
};

// Filled only by the explicit registration list, with the same entries for every registry of the
// program, so it needs no runtime of its own.
std::vector<Method> methods;

}  // namespace

void ClickCall::Awake() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) return;
    clicked = button->onClick.Connect(this, &ClickCall::Invoke);
}

void ClickCall::Invoke() const {
    Engine::Component* component = target.Get();
    if (component == nullptr) throw ToolkitError("ClickCall: the target of \"" + method + "\" is gone");
    for (const Method& entry : methods) {
        if (entry.name == method && entry.call(*component)) return;
    }
    throw ToolkitError("ClickCall: \"" + method + "\" is not a callable method of the target");
}

void ClickCall::Add(std::type_index type, const std::string& name, std::function<bool(Engine::Component&)> call) {
    for (const Method& entry : methods) {
        if (entry.type == type && entry.name == name) return;
    }
    methods.push_back({type, name, std::move(call)});
}

}  // namespace HalvernTools
