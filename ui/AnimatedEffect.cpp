/*
 * Plays a list of sprites as a timed animation on a coroutine. The Play overloads and Awake all
 * lead to PlayFrames, which turns elapsed game time into a frame index, passes it to ShowInd and
 * waits for the end of the frame. Without looping it ends by destroying the effect's object, which
 * completes the task.
 */
#include "ui/AnimatedEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "foundation/AwaitExtensions.h"

namespace HalvernTools {

namespace {

using Engine::Mathf;

// Frame ind of the list, when the list has one (the frame itself may be none).
bool HasFrame(const std::vector<Engine::Handle<Engine::Sprite>>& frames, int ind) {
    // The sign is checked first, so only a non-negative index is converted to the unsigned type.
    return ind >= 0 && static_cast<std::size_t>(ind) < frames.size();
}

// Held through a handle: the effect may be destroyed between frames, which ends the playing.
Engine::Task<void> PlayFrames(Engine::Handle<AnimatedEffect> effect, float FPS) {
    // The count is read once, so changing the list during play does not change the timing.
    const int count = static_cast<int>(effect->sprites.size());
    const float duration = static_cast<float>(count) / FPS;
    float elapsed = 0.0f;
    while (true) {
        // Decided before time is added, so the final picture stays up for one whole frame before
        // the object goes. With 3 sprites at 30 frames a second the duration is 0.1 s, and at 0.05
        // s the index is floor(1.5) = 1.
        const bool last = elapsed >= duration && !effect->looped;
        // Saturating conversion: a zero duration or frame rate gives no undefined index.
        effect->ShowInd(Mathf::Clamp(Mathf::FloorToInt(elapsed / duration * static_cast<float>(count)), 0, count - 1));
        elapsed += Engine::Time::deltaTime();
        // Keeps the remainder instead of restarting at zero, so 0.11 s of a 0.1 s loop goes on
        // from 0.01 s.
        if (effect->looped && duration > 0.0f) elapsed = std::fmod(elapsed, duration);
        co_await Engine::WaitForEndOfFrame();
        if (!effect) co_return;
        if (last) {
            Engine::Destroy(&effect->gameObject());
            co_return;
        }
    }
}

}  // namespace

void AnimatedEffect::Awake() {
    if (autoplay) AwaitExtensions::WrapErrors(Play(30.0f));
}

Engine::Task<void> AnimatedEffect::Play(float FPS) { return PlayFrames(Engine::Handle<AnimatedEffect>(this), FPS); }

Engine::Task<void> AnimatedEffect::Play(Engine::Vector3 position, float FPS) {
    transform().SetPosition(position);
    return Play(FPS);
}

Engine::Task<void> AnimatedEffect::PlayInstance(Engine::Vector3 position, Engine::Transform* parent) {
    // The copy is what plays and destroys itself; this effect stays and can be played again.
    AnimatedEffect& copy = Engine::Instantiate(*this, parent);
    return copy.Play(position, 30.0f);
}

void AnimatedEffect::ShowInd(int ind) {
    const auto at = static_cast<std::size_t>(ind);
    if (HasFrame(sprites, ind)) {
        if (Engine::Image* image = pic.Get()) image->sprite = sprites[at];
        if (Engine::SpriteRenderer* renderer = picSprite.Get()) renderer->sprite = sprites[at];
    }
    // Checked apart from the pictures: a shorter shadow list just leaves its last shadow in place.
    if (HasFrame(shadows, ind)) {
        if (Engine::Image* image = shadow.Get()) image->sprite = shadows[at];
        if (Engine::SpriteRenderer* renderer = shadowSprite.Get()) renderer->sprite = shadows[at];
    }
}

}  // namespace HalvernTools
