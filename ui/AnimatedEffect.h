#pragma once

#include <vector>

#include "engine/assets/Fwd.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/graphics/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

// A sprite-sequence effect: shows its frames once and destroys its object, or loops until
// destroyed. Pictures go to whichever targets are set: UI images and sprite renderers, the
// picture and its shadow, whose frame lists are index-aligned.
class AnimatedEffect : public Engine::Component {
public:
    Engine::Handle<Engine::Image> pic;
    Engine::Handle<Engine::Image> shadow;
    Engine::Handle<Engine::SpriteRenderer> picSprite;
    Engine::Handle<Engine::SpriteRenderer> shadowSprite;
    std::vector<Engine::Handle<Engine::Sprite>> sprites;
    std::vector<Engine::Handle<Engine::Sprite>> shadows;
    bool autoplay = false;   // Play(30) when created, its failure going to the log
    bool looped = false;

    void Awake() override;

    // Plays at FPS frames a second of game time; completes when the effect destroyed itself (or
    // was destroyed from outside).
    [[nodiscard]] Engine::Task<void> Play(float FPS);
    [[nodiscard]] Engine::Task<void> Play(Engine::Vector3 position, float FPS);
    // Plays a copy of this effect under parent at the world position, at 30 frames a second.
    [[nodiscard]] Engine::Task<void> PlayInstance(Engine::Vector3 position, Engine::Transform* parent);
    // Shows frame ind on every set target; a target whose list has no such frame is left as it is.
    void ShowInd(int ind);
};

}  // namespace HalvernTools
