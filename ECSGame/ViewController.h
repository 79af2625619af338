#pragma once

// View controllers are scene-side singletons that the game root creates (through each class's
// static EnsureInstance, only when the root runs in Auto) and updates every loop step after the
// controllers. They live on scene objects under the root and as long as it does.
//
// A concrete view controller derives from ViewController<T> with itself as T, and is registered
// with RegisterViewController<T> so the root finds it and can call its EnsureInstance by name.

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace HalvernTools::ECSGame {

template <class T>
class GameRoot;
class Controller;

class ViewControllerBase : public Engine::Component {
public:
    [[nodiscard]] static GameRoot<void>* root() noexcept;
    // The root's controller registered under class T; nullptr when there is none.
    template <class T>
    [[nodiscard]] static T* Get();
    // The root's view controller registered under class T; throws ToolkitError when there is none.
    template <class T>
    [[nodiscard]] static T& GetViewController();

    virtual void InitDefault() {}
    virtual void OnInited() {}
    virtual void OnUpdate() {}

protected:
    // EnsureInstance's work for a class; `existing` is the live stored instance, if any.
    static ViewControllerBase& EnsureInstanceOf(ViewControllerBase* existing, const std::string& className,
                                                ViewControllerBase* (*findUnderRoot)(Engine::GameObject&),
                                                ViewControllerBase& (*addTo)(Engine::GameObject&));
};

template <class T>
class ViewController : public ViewControllerBase {
public:
    // Every constructed T stores itself here; a destroyed one reads as absent.
    [[nodiscard]] static T* instance() noexcept { return static_cast<T*>(stored.Get()); }

    // The stored live instance; else an active T on the root's object or below it; else a new T on
    // a new object named after the class under the root's "ViewControllers" child (made when
    // missing). Needs a running game root.
    static T& EnsureInstance() {
        ViewControllerBase& result = EnsureInstanceOf(
            stored.Get(), Engine::TypeRegistry::Current().Get<T>().shortName,
            [](Engine::GameObject& at) -> ViewControllerBase* { return at.GetComponentInChildren<T>(false); },
            [](Engine::GameObject& at) -> ViewControllerBase& { return at.AddComponent<T>(); });
        stored = &result;
        return static_cast<T&>(result);
    }

protected:
    ViewController() { stored = this; }

private:
    static inline Engine::Handle<ViewControllerBase> stored;
};

// Registers a concrete view controller class (base ViewControllerBase unless given) with its
// static EnsureInstance.
template <class T, class Base = ViewControllerBase>
Engine::TypeRegistry::ClassBuilder<T> RegisterViewController(Engine::TypeRegistry& registry, std::string shortName,
                                                             std::string fullName) {
    auto builder = registry.Class<T, Base>(std::move(shortName), std::move(fullName));
    builder.Static("EnsureInstance", []() -> Engine::Reflectable* { return &T::EnsureInstance(); });
    return builder;
}
// The same, given the full name alone (its last part is the short name).
template <class T, class Base = ViewControllerBase>
Engine::TypeRegistry::ClassBuilder<T> RegisterViewController(Engine::TypeRegistry& registry, std::string fullName) {
    std::string shortName = Engine::ShortNameOf(fullName);
    return RegisterViewController<T, Base>(registry, std::move(shortName), std::move(fullName));
}

}  // namespace HalvernTools::ECSGame

// The root's definition completes the templates above.
#include "ECSGame/GameRoot.h"
