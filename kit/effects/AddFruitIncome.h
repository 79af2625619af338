#pragma once

// The floating price of a fruit landing on the scales: a label showing "+<price>" that rises by
// `distance` over `duration` seconds while its graphics fade out (in 0.9 of that time: opaque for
// the first three quarters of it, so the price reads at full strength over the grass for most of
// its climb), then switches its own object off, which hands it back to its effects list. Runs on
// engine time. Main thread only.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace HcUtils {

class AddFruitIncome final : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> rotationParent;
    std::vector<Engine::Handle<Engine::Graphic>> graphics;   // fade out
    Engine::Handle<Engine::Label> text;
    float duration = 1.0f;   // seconds
    float distance = 1.0f;   // world units
    Engine::Color tempColor;

    // Shows value, puts rotationParent back at its local origin and starts the rise and the fades
    // (from each graphic's colour at full opacity); an effect still playing starts over.
    void Activate(const std::string& value);
    // Stops the effect and switches its object off.
    void Deactivate();

private:
    void StopTweens();

    Engine::TweenHandle rise;
    std::vector<Engine::TweenHandle> fades;
};

}  // namespace HcUtils
