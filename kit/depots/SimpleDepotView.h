#pragma once

// Shows a simple depot: its kind's icon from the resource registry, "amount/capacity" as text and
// a bar filled to the depot's FillAmount; when the depot fills, rotationParent pulses (to 1.2 in
// 0.3 s and back). Main thread only.

#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "kit/depots/DepotView.h"
#include "kit/depots/SimpleDepot.h"

namespace HcUtils {

class SimpleDepotView final : public DepotViewOf<SimpleDepot> {
public:
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Image> progressImage;

    // The base step, then the icon shows the registry's icon of the depot's kind.
    void Awake() override;
    void UpdateView() override;
    // A pulse of rotationParent; a pulse that is still running starts again from the rest scale.
    void Depot_Filled(IDepot& filled) override;

private:
    Engine::TweenHandle pulse;
    Engine::Vector3 restScale;
};

}  // namespace HcUtils
