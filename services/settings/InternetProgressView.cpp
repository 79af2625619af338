/*
 * Moves a waiting spinner by unscaled frame time, so it keeps turning while the game's time scale
 * is zero.
 */
#include "services/settings/InternetProgressView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace HalvernTools {

void InternetProgressView::Update() {
    Engine::Image* image = pic.Get();
    if (image == nullptr) return;
    const float delta = Engine::Time::unscaledDeltaTime();
    image->transform().Rotate({0.0f, 0.0f, speed1 * delta});
    // fmod keeps the fill below 1: with speed2 at 360 and a delta of 0.5, a fill of 0.75 reaches
    // 1.25 and wraps to 0.25.
    image->SetFillAmount(std::fmod(image->fillAmount() + delta * speed2 / 360.0f, 1.0f));
}

}  // namespace HalvernTools
