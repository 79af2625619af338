/*
 * Runs a scale animation as two linked tweens, the second started by the completion of the first.
 * Both occupy one shared handle, so Kill and IsActive act on whichever step is current. Play kills
 * what runs before it sets the start scale.
 */
#include "game/ScaleTween.h"

#include <utility>

namespace Pomvale {
namespace {

Engine::TweenHandle Step(const Engine::Handle<Engine::Transform>& target, Engine::Vector3 from, Engine::Vector3 to,
                         float seconds) {
    Engine::TweenHandle step = Engine::Tween::Float(0.0f, 1.0f, seconds, [target, from, to](float t) {
        if (Engine::Transform* scaled = target.Get())
            scaled->SetLocalScale(Engine::Vector3::LerpUnclamped(from, to, t));
    });
    step.SetLink(Engine::Handle<Engine::Object>(target.Get()));
    return step;
}

}  // namespace

void ScaleTween::Play(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 via, float viaSeconds,
                      Engine::Vector3 to, float toSeconds, std::function<void()> onDone) {
    Kill();
    const Engine::Handle<Engine::Transform> scaled(&target);
    // Set at once, so the old scale does not show until the first tween update.
    target.SetLocalScale(from);
    *running = Step(scaled, from, via, viaSeconds);
    // A weak pointer, because the handle's own callback holds it: a shared one would form a cycle.
    // Once the ScaleTween is gone the lock fails and no second step starts.
    std::weak_ptr<Engine::TweenHandle> slot = running;
    running->OnComplete([slot, scaled, via, to, toSeconds, done = std::move(onDone)]() mutable {
        const std::shared_ptr<Engine::TweenHandle> current = slot.lock();
        if (current == nullptr || !scaled) return;
        *current = Step(scaled, via, to, toSeconds);
        if (done) current->OnComplete(std::move(done));
    });
}

void ScaleTween::Kill() { running->Kill(); }

bool ScaleTween::IsActive() const { return running->IsActive(); }

}  // namespace Pomvale
