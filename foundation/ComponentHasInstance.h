#pragma once

// Scene components reached through a static instance of their own class (T is the class itself):
// the component of class T created or enabled last. The instance is never cleared; once that
// component is destroyed it reads as absent.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"

namespace HalvernTools {

template <class T>
class ComponentHasInstance : public Engine::Component {
public:
    [[nodiscard]] static T* instance() noexcept { return stored.Get(); }
    static void SetInstance(T* value) noexcept { stored = value; }

    // Subclasses that override these call the base first.
    void Awake() override { stored = static_cast<T*>(this); }
    void OnEnable() override { stored = static_cast<T*>(this); }

private:
    static inline Engine::Handle<T> stored;
};

}  // namespace HalvernTools
