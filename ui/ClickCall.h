#pragma once

// A click listener kept in the scene form. An editor stores a button's listeners with the button;
// our scene form keeps them as ClickCall components on the button's object instead, so templates
// can bind their buttons to a window's operations ({"target": {"ref": 7}, "method": "OnNoPressed"}).
// Only a method that the target's class or one of its bases registers with the type registry's
// Method, taking no arguments, can be named (the registration lists do it for the toolkit's windows
// and dialogs and the developer panel's pages). It is found as every call by name finds its method
// (ReflectionUtils::FindMethod): a base's private method is not the target's, an override hides the
// method it overrides, two others of the name are an ambiguous match; virtual calls dispatch as
// usual. Main thread only.

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace HalvernTools {

class ClickCall : public Engine::Component {
public:
    Engine::Handle<Engine::Component> target;
    std::string method;

    // Listens to the button on its own object (nothing without one).
    void Awake() override;
    // Calls method on target; throws ToolkitError when the target is gone, has no such method that
    // takes no arguments, or two of the name.
    void Invoke() const;

private:
    Engine::Connection clicked;
};

}  // namespace HalvernTools
