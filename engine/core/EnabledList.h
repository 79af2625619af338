#pragma once

// The components of one kind that are enabled now, in the order they were enabled, as the
// renderer and the controls' colour tints walk them each frame: a kind keeps one list, filled by its
// OnEnable and OnDisable. Held through handles, so entries left by a finished runtime read as
// absent and are dropped.

#include <algorithm>
#include <vector>

#include "engine/base/Handle.h"

namespace Engine {

template <class T>
class EnabledList final {
public:
    void Add(T* component) {
        Remove(component);
        entries.emplace_back(component);
    }
    void Remove(T* component) {
        // Usually the newest entry goes first (scene teardown walks in reverse), so search backwards.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->Get() == component) {
                entries.erase(std::next(it).base());
                break;
            }
        }
        std::erase_if(entries, [](const Handle<T>& entry) { return !entry; });
    }
    // The live, active and enabled entries.
    [[nodiscard]] std::vector<T*> Alive() {
        std::erase_if(entries, [](const Handle<T>& entry) { return !entry; });
        std::vector<T*> result;
        result.reserve(entries.size());
        for (const Handle<T>& entry : entries) {
            T* alive = entry.Get();
            if (alive->isActiveAndEnabled()) result.push_back(alive);
        }
        return result;
    }

private:
    std::vector<Handle<T>> entries;
};

}  // namespace Engine
