/*
 * Simulates particles emitted in bursts: each Update moves and ages the live ones, advances
 * playback, emits the bursts it passed and, once playback has ended and nothing lives, runs the
 * stop action. Enabling restarts playback if playOnAwake is set; disabling halts it and cancels
 * the pending stop action. Emission draws directions and distances from the system's own random
 * state, so the order of draws decides the result.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {

constexpr float gravity = 9.81f;

EnabledList<ParticleSystemRenderer> enabledRenderers;

// A float in [0, 1) from a xorshift step of state.
float NextUnit(std::uint32_t& state) {
    // The state must not be zero, which xorshift maps to itself. The upper 24 bits fit a float
    // exactly, so the quotient cannot round up to 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

}  // namespace

void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    stopActionDue = true;
    playbackTime = 0.0f;
    // This window holds only time 0 and includes it; later windows leave out their start, so a
    // burst at 0 is not emitted twice.
    EmitDue(0.0f, 0.0f, true);
}

// Leaves stopActionDue set, so the next Simulate that finds no live particles still runs the stop
// action.
void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) live.clear();
}

// The buffer is not grown, so the caller sizes it beforehand; an empty one receives nothing.
int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    const std::size_t count = std::min(buffer.size(), live.size());
    std::copy_n(live.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
    // Negative values become 0 before the cast, which would otherwise turn them into huge sizes.
    const std::size_t limit = std::min({buffer.size(), static_cast<std::size_t>(std::max(0, count)),
                                        static_cast<std::size_t>(std::max(0, maxParticles))});
    live.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(limit));
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Each activation is a fresh burst: what was left from before goes.
    Stop(true);
    // Play returns at once while playing is set, so Stop has to come first.
    Play();
}

void ParticleSystem::OnDisable() {
    // Particles are kept (frozen and not drawn) for code that reads them later; a playback cut
    // short by switching off is not over, so its stop action never runs.
    Stop();
    stopActionDue = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float deltaTime) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(deltaTime > 0.0f)) return;
    // A particle at rest stays exactly where it is: x + 0 is x.
    const Vector3 fall = gravityModifier != 0.0f ? transform().InverseTransformDirection(Vector3::down) *
                                                       (gravity * gravityModifier * deltaTime)
                                                 : Vector3::zero;
    // Velocity changes before position: with gravityModifier 1 and a step of 0.1, a resting
    // particle gains 0.981 of speed and already moves 0.0981.
    for (Particle& particle : live) {
        particle.velocity = particle.velocity + fall;
        particle.position = particle.position + particle.velocity * deltaTime;
    }
    for (Particle& particle : live) particle.remainingLifetime -= deltaTime;
    std::erase_if(live, [](const Particle& particle) { return !(particle.remainingLifetime > 0.0f); });
    // Emission follows ageing, so new particles keep their full lifetime and their starting place
    // until the next step.
    if (playing) {
        const float before = playbackTime;
        playbackTime += deltaTime;
        // Capped at duration: with duration 5, a step from 4.9 to 5.1 emits the bursts after 4.9
        // up to and including 5, and none later.
        EmitDue(before, std::min(playbackTime, duration), false);
        if (playbackTime >= duration) playing = false;
    }
    if (!playing && live.empty() && stopActionDue) RunStopAction();
}

void ParticleSystem::RunStopAction() {
    // Cleared before the action, so that nothing the action sets off can run it a second time.
    stopActionDue = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: ObjectStore::Current().Destroy(&gameObject()); break;
    }
}

void ParticleSystem::EmitDue(float from, float to, bool includeFrom) {
    for (const ParticleBurst& burst : bursts) {
        const bool due =
            includeFrom ? (burst.time >= from && burst.time <= to) : (burst.time > from && burst.time <= to);
        if (due) Emit(burst.count);
    }
}

void ParticleSystem::Emit(int count) {
    // The cap is tested before each particle, and the rest of the burst is dropped: with 998 live
    // and a maximum of 1000, a burst of 5 adds 2.
    for (int i = 0; i < count && static_cast<int>(live.size()) < maxParticles; ++i) {
        Particle particle;
        const Vector3 direction = ShapeDirection();
        particle.position = direction * (shapeRadius * NextUnit(randomState));
        particle.velocity = direction * startSpeed;
        particle.startSize = startSize;
        particle.startColor = startColor;
        particle.startLifetime = startLifetime;
        particle.remainingLifetime = startLifetime;
        live.push_back(particle);
    }
}

Vector3 ParticleSystem::ShapeDirection() {
    // Up within the cone or half sphere: cos of the angle from +y uniform over the cap's area.
    const float lowestCos = shapeType == ParticleSystemShapeType::Sphere ? -1.0f
                            : shapeType == ParticleSystemShapeType::Hemisphere
                                ? 0.0f
                                : std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in y cover equal areas of a sphere. For Sphere, a draw of 0.75 gives y = 1 -
    // 0.75 * 2 = -0.5 and a ring radius of about 0.866.
    const float y = 1.0f - NextUnit(randomState) * (1.0f - lowestCos);
    const float around = NextUnit(randomState) * 2.0f * Mathf::PI;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(around), y, ring * std::sin(around)};
}

std::vector<ParticleSystemRenderer*> ParticleSystemRenderer::allEnabled() { return enabledRenderers.Alive(); }

void ParticleSystemRenderer::OnEnable() { enabledRenderers.Add(this); }
void ParticleSystemRenderer::OnDisable() { enabledRenderers.Remove(this); }

}  // namespace Engine
