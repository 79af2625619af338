#pragma once

// A click listener kept in the scene form. An editor stores a button's listeners with the button;
// our scene form keeps them as ClickCall components on the button's object instead, so templates
// can bind their buttons to a window's operations ({"target": {"ref": 7}, "method": "OnNoPressed"}).
// Only methods made callable with AddMethod (the UI registration does it for the toolkit's
// windows and dialogs) can be named. Main thread only.

#include <functional>
#include <string>
#include <typeindex>
#include <utility>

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
    // Calls method on target; throws ToolkitError when the target is gone or has no such method.
    void Invoke() const;

    // Makes T's method callable by name on T and its subclasses (virtual calls dispatch as usual).
    // Adding the same name for the same class again changes nothing.
    template <class T>
    static void AddMethod(const std::string& name, void (T::*member)()) {
        Add(typeid(T), name, [member](Engine::Component& component) {
            T* typed = dynamic_cast<T*>(&component);
            if (typed == nullptr) return false;
            (typed->*member)();
            return true;
        });
    }

private:
    Engine::Connection clicked;

    // call returns false when the component is not of the class the method belongs to.
    static void Add(std::type_index type, const std::string& name, std::function<bool(Engine::Component&)> call);
};

}  // namespace HalvernTools
