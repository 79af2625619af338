#pragma once

// The tutorial's arrows, a scene singleton: the chapters show the arrow at their index, one at a
// time. Main thread only.

#include <vector>

#include "engine/base/Handle.h"
#include "foundation/ComponentHasInstance.h"
#include "game/tutorial/TutorialArrow.h"

namespace Pomvale {

class TutorialView final : public HalvernTools::ComponentHasInstance<TutorialView> {
public:
    std::vector<Engine::Handle<TutorialArrow>> arrows;

    // Only the arrow at that position of arrows is active, also when the same arrow stands at
    // several positions; an index outside the list (-1) hides them all.
    void ShowArrow(int index);
};

}  // namespace Pomvale
