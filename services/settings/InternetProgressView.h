#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

// The network-wait spinner: turns its picture about the z axis and winds its fill round, both on
// real time, every frame.
class InternetProgressView : public Engine::Component {
public:
    Engine::Handle<Engine::Image> pic;
    float speed1 = 0.1f;   // degrees per real second
    float speed2 = 0.2f;   // fill per real second, times 360

    void Update() override;
};

}  // namespace HalvernTools
