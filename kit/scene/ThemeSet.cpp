/*
 * Chooses the app-wide theme index and announces it to the listening setters.
 */
#include "kit/scene/ThemeSet.h"

#include "foundation/UtilsRandom.h"

namespace HcUtils {

void ThemeSet::Awake() {
    ComponentHasInstance::Awake();
    // The handler also follows sets that others announce.
    if (subscription == 0) subscription = ThemeSetChanged.AddListener([](int index) { activeSet = index; });
    ActivateSet(startSet);
}

void ThemeSet::OnDestroy() {
    ThemeSetChanged.RemoveListener(subscription);
    subscription = 0;
}

void ThemeSet::ActivateSet(int index) {
    if (index < 0) index = HalvernTools::Utils::Random(0, setsCount - 1);
    // Stored before the event is raised, so a handler that reads activeSet already sees the new
    // set.
    activeSet = index;
    ThemeSetChanged.Invoke(activeSet);
}

}  // namespace HcUtils
