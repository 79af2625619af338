#pragma once

// Finger markers: a pool of TouchView copies of a template, made StartCount at creation and more
// only when the pool is empty; none is ever destroyed. With showTouches every tracked pointer is
// mirrored by a marker; CreateTouch hands a marker to a caller that moves it itself (it belongs to
// the caller until its Disappear returns it).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "foundation/ComponentHasInstance.h"
#include "foundation/UtilsTemplates.h"
#include "services/input/Touch.h"
#include "services/input/TouchView.h"

namespace HalvernTools {

class TouchesView final : public ComponentHasInstance<TouchesView> {
public:
    Engine::Handle<TouchView> templateView;   // "template" in the scene form
    Engine::Handle<Engine::Camera> uiCamera;
    int StartCount = 2;
    std::deque<Engine::Handle<TouchView>> pool;
    bool showTouches = false;
    std::map<std::int64_t, std::shared_ptr<Touch>> touchesFromInput;
    Utils::ViewDictionary<TouchView> touchViewsFromInputTouches;

    // A marker from the pool, shown, with its appear clip started over.
    TouchView& CreateTouch();
    // Puts a marker back at the end of the pool (once).
    void Return(TouchView& marker);

    void Awake() override;
    void Update() override;

private:
    TouchView& MakeMarker();
    TouchView& GetMarker();
};

}  // namespace HalvernTools
