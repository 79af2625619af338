/*
 * Blends linearly from startCol, so progress 0 shows exactly that colour.
 */
#include "ui/TweenColor.h"

namespace HalvernTools {

void TweenColor::OnProgress(float progress) { tgt->color = Engine::Color::Lerp(startCol, tgtColor, progress); }

void TweenColor::Awake() {
    TweenInTime::Awake();
    // Needed for startsEnabled, which sets the flag without calling OnEnabledChanged.
    startCol = tgt->color;
}

void TweenColor::OnEnabledChanged() {
    if (enabled) {
        startCol = tgt->color;
    } else {
        tgt->color = startCol;
    }
}

}  // namespace HalvernTools
