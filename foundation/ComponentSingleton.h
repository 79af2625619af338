#pragma once

// App-wide service components (T is the class itself) that make themselves on first use, survive
// scene loads and allow one live copy: a later copy destroys its own object when it is created.

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "foundation/ReflectionNames.h"

namespace HalvernTools {

template <class T>
class ComponentSingleton : public Engine::Component {
public:
    [[nodiscard]] static T& instance() { return EnsureExists(); }

    // The stored singleton, or a new object named after the class holding a new T.
    static T& EnsureExists() {
        if (T* existing = stored.Get()) return *existing;
        Engine::GameObject& object = Engine::GameObject::Create(ReflectionUtils::ShortNameOf(typeid(T)));
        T& created = object.AddComponent<T>();
        stored = &created;
        return created;
    }
    // The stored singleton without making one; nullptr when there is none.
    [[nodiscard]] static T* existing() noexcept { return stored.Get(); }

    // Subclasses that override these call the base first, and stop when IsDuplicate() is true.
    void Awake() override {
        if (T* current = stored.Get(); current != nullptr && current != this) {
            duplicate = true;
            Engine::Runtime::Current().Destroy(&gameObject());
            return;
        }
        stored = static_cast<T*>(this);
        Engine::Runtime::Current().DontDestroyOnLoad(transform().root().gameObject());
    }
    void OnDestroy() override {
        if (stored.Get() == this) stored.Reset();
    }

protected:
    [[nodiscard]] bool IsDuplicate() const noexcept { return duplicate; }

private:
    static inline Engine::Handle<T> stored;
    bool duplicate = false;
};

}  // namespace HalvernTools
