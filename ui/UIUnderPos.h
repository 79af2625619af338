#pragma once

// Which UI objects are under the fingers (or the mouse, on a device without touch), from the
// scene's UI event system. The list under the fingers is ray-cast at most once per real-time
// value (normally once per frame), however often it is asked. Objects of the world-space UI
// root (rootOfWorld / rootTransformOfWorld) do not count.

#include <functional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools {

class UIUnderPos final : public ComponentHasInstance<UIUnderPos> {
public:
    Engine::Handle<Engine::Canvas> rootOfWorld;
    Engine::Handle<Engine::Transform> rootTransformOfWorld;
    std::vector<Engine::Handle<Engine::GameObject>> uiUnderFingers;
    float underFingersLastTime = -1.0f;
    std::vector<Engine::RaycastResult> hits;

    [[nodiscard]] bool FingersAboveUI();
    void IterateUIUnderFingers(const std::function<void(Engine::GameObject&)>& action);
    // Every object hit at the screen position, topmost first.
    void IterateUIUnderPos(Engine::Vector3 position, const std::function<void(Engine::GameObject&)>& action);
};

}  // namespace HalvernTools
