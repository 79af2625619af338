#include "ui/ClickCall.h"

#include <any>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "foundation/Errors.h"

namespace HalvernTools {

void ClickCall::Awake() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) return;
    clicked = button->onClick.Connect(this, &ClickCall::Invoke);
}

void ClickCall::Invoke() const {
    Engine::Component* component = target.Get();
    if (component == nullptr) throw ToolkitError("ClickCall: the target of \"" + method + "\" is gone");
    for (const Engine::TypeInfo* type = component->GetTypeInfo(); type != nullptr; type = type->base) {
        for (const Engine::MethodInfo& entry : type->methods) {
            if (entry.name != method || entry.isStatic || !entry.parameters.empty() || !entry.invoke) continue;
            std::vector<std::any> noArguments;
            entry.invoke(static_cast<Engine::Reflectable*>(component), noArguments);
            return;
        }
    }
    throw ToolkitError("ClickCall: \"" + method + "\" is not a callable method of the target");
}

}  // namespace HalvernTools
