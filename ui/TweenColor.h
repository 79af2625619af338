#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "ui/TweenInTime.h"

namespace HalvernTools {

// Blends its graphic's colour from startCol to tgtColor by the progress. Switching it on takes the
// graphic's current colour as the start; switching it off puts that colour back.
class TweenColor : public TweenInTime {
public:
    Engine::Handle<Engine::Graphic> tgt;
    Engine::Color tgtColor = Engine::Color::white;
    Engine::Color startCol = Engine::Color::white;

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
    void Awake() override;
    void OnEnabledChanged() override;
};

}  // namespace HalvernTools
