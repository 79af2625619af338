/*
 * Leaves exactly one listed position switched on when the component wakes.
 */
#include "kit/scene/ObjectSelector.h"

#include "foundation/UtilsRandom.h"

namespace HcUtils {

void ObjectSelector::Awake() {
    const int count = static_cast<int>(objects.size());
    if (count == 0) return;
    if (index < 0) index = HalvernTools::Utils::Random(0, count - 1);
    // Wraps an index past the end: 7 with 3 objects shows object 1.
    index %= count;
    for (int k = 0; k < count; ++k) {
        if (Engine::GameObject* object = objects[static_cast<std::size_t>(k)].Get()) object->SetActive(k == index);
    }
}

}  // namespace HcUtils
