/*
 * Runs bursts of particles on scaled time. Update hands the frame's time to Simulate, which ages
 * the live particles, drops the spent ones, moves playback on and lets EmitDue pick the bursts
 * whose time was crossed; Emit then adds their particles. Aging does not depend on playback, so
 * particles outlive a stopped or finished system for as long as Simulate is called. The
 * registration at the end describes the types and their fields to the type registry.
 */
#include "engine/core/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    playbackTime = 0.0f;
    // Time 0 has to be included here: the steps that follow leave out their starting time, so a
    // burst at 0 would otherwise be lost.
    EmitDue(0.0f, 0.0f, true);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) live.clear();
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    // The buffer is not resized, and its entries past the returned count keep their old content.
    const std::size_t count = std::min(buffer.size(), live.size());
    std::copy_n(live.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
    // Negative values become 0 before the cast, which would turn them into huge sizes. With 10
    // entries, count 20 and maxParticles 8, the limit is 8.
    const std::size_t limit = std::min({buffer.size(), static_cast<std::size_t>(std::max(0, count)),
                                        static_cast<std::size_t>(std::max(0, maxParticles))});
    live.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(limit));
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float deltaTime) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaTime > 0.0f)) return;
    // Aging comes before emission, so particles emitted in this step keep their full lifetime.
    for (Particle& particle : live) particle.remainingLifetime -= deltaTime;
    std::erase_if(live, [](const Particle& particle) { return !(particle.remainingLifetime > 0.0f); });
    if (!playing) return;
    const float before = playbackTime;
    playbackTime += deltaTime;
    // Capped at duration so that a long last step emits nothing beyond it. With duration 5, a step
    // of 0.2 from 4.9 covers the bursts after 4.9 up to 5, then playback ends with time() at about
    // 5.1.
    EmitDue(before, std::min(playbackTime, duration), false);
    if (playbackTime >= duration) playing = false;
}

void ParticleSystem::EmitDue(float from, float to, bool includeFrom) {
    for (const ParticleBurst& burst : bursts) {
        // Leaving out the start and including the end gives a burst on the border between two
        // steps to the earlier one, so it is not emitted twice.
        const bool due = includeFrom ? (burst.time >= from && burst.time <= to) : (burst.time > from && burst.time <= to);
        if (due) Emit(burst.count);
    }
}

void ParticleSystem::Emit(int count) {
    // Particles over the maximum are dropped, not postponed: with 990 live and a maximum of 1000,
    // a burst of 30 adds 10.
    for (int i = 0; i < count && static_cast<int>(live.size()) < maxParticles; ++i) {
        Particle particle;
        particle.startSize = startSize;
        particle.startColor = startColor;
        particle.startLifetime = startLifetime;
        particle.remainingLifetime = startLifetime;
        live.push_back(particle);
    }
}

void RegisterParticleSystemTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // ParticleSystem stands for the whole set: once it is found, none of the types below is
    // registered again.
    if (registry.Find<ParticleSystem>() != nullptr) return;
    registry.Class<Mesh, ScriptableObject>("Mesh", "Engine.Mesh");
    registry.Class<Material, ScriptableObject>("Material", "Engine.Material").Field("color", &Material::color);
    registry.Struct<ParticleBurst>("Burst", "Engine.ParticleSystem+Burst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    registry.Class<ParticleSystem, Component>("ParticleSystem", "Engine.ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("limitVelocityOverLifetimeEnabled", &ParticleSystem::limitVelocityOverLifetimeEnabled);
    // The assets are made by code or loaded by name elsewhere: the scene form does not hold them.
    registry.Class<ParticleSystemRenderer, Component>("ParticleSystemRenderer", "Engine.ParticleSystemRenderer")
        .Field("mesh", &ParticleSystemRenderer::mesh, false)
        .Field("material", &ParticleSystemRenderer::material, false);
}

}  // namespace Engine
