/*
 * Binds a click on the object's button to a method named by text. Awake connects once, and each
 * click looks up target and method again, so changed fields count from the next click.
 */
#include "ui/ClickCall.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "foundation/Errors.h"
#include "foundation/ReflectionCalls.h"

namespace HalvernTools {

void ClickCall::Awake() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) return;
    clicked = button->onClick.Connect(this, &ClickCall::Invoke);
}

void ClickCall::Invoke() const {
    Engine::Component* component = target.Get();
    if (component == nullptr) throw ToolkitError("ClickCall: the target of \"" + method + "\" is gone");
    const Engine::MethodInfo* found = ReflectionUtils::FindMethod(*component, method);
    // The call below passes no arguments and no type arguments, so methods needing either are
    // refused.
    if (found == nullptr || !found->parameters.empty() || found->hasGenericParameters) {
        throw ToolkitError("ClickCall: \"" + method + "\" is not a callable method of the target");
    }
    (void)ReflectionUtils::InvokeMethod(*found, *component, {});
}

}  // namespace HalvernTools
