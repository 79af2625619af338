#pragma once

// A pool of one effect's scene objects, kept in the scene form (the effects manager holds four).
// An effect object is free once it is switched off: an effect that plays by itself must switch its
// own object off when it is done, or the list never reuses it and makes a new object each time.
// Main thread only.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace HcUtils {

class EffectsList final {
public:
    std::vector<Engine::Handle<Engine::GameObject>> list;   // the objects made so far
    Engine::Handle<Engine::GameObject> effectTemplate;      // the scene field "template"
    Engine::Handle<Engine::Transform> parent;               // where new objects go; none: the scene root

    // The first object of list that still exists and is switched off, else a new copy of the
    // template under parent (appended); moved to position (world) and switched on. nullptr, after a
    // log line, when a copy is needed and the template is missing or cannot be copied.
    Engine::GameObject* PlayEffect(Engine::Vector3 position);
    // Destroys every object and empties the list.
    void Clear();
};

}  // namespace HcUtils
