#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Fwd.h"

namespace RZQ::UI {

// A loading icon: its image's fill rises from 0 to 1 over a second of game time and falls back
// over the next, and while it falls the icon turns about z with it.
class LoadingIcon : public Engine::Component {
public:
    Engine::Handle<Engine::Image> image;   // the image on its own object
    float fillValue = 0.0f;
    Engine::Quaternion startRotation = Engine::Quaternion::identity;   // not used
    Engine::Quaternion endRotation = Engine::Quaternion::identity;     // not used
    float lastFillValue = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace RZQ::UI
