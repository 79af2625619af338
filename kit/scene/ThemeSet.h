#pragma once

// Theme sets: one index, shared by the whole app, that recolours or re-skins scene objects through
// their theme setters (see ThemeSetter.h). The scene singleton picks the first set when it is
// created (startSet, or a random one of 0..setsCount-1 when it is negative) and announces it with
// ThemeSetChanged; anyone may raise ThemeSetChanged to switch sets. activeSet outlives scenes.
// Every handler is removed when its owner is destroyed. Main thread only.

#include "engine/core/Event.h"
#include "foundation/ComponentHasInstance.h"

namespace HcUtils {

class ThemeSet final : public HalvernTools::ComponentHasInstance<ThemeSet> {
public:
    // Raised with the index of the set now shown.
    static inline Engine::Event<int> ThemeSetChanged;
    // The set shown now: 0 until a set is activated.
    static inline int activeSet = 0;

    int startSet = -1;   // below 0: random
    int setsCount = 5;

    // A negative index is replaced by a random one of 0..setsCount-1; then it becomes activeSet and
    // ThemeSetChanged is raised with it.
    void ActivateSet(int index);

    void Awake() override;
    void OnDestroy() override;

private:
    int subscription = 0;
};

}  // namespace HcUtils
