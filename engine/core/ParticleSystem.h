#pragma once

// A stand-in for the engine's particle system, with what effects that burst particles and then
// steer them by hand need: a main module (duration, start lifetime, size and colour, maximum count),
// emission bursts, the velocity-limit module's switch, play and stop, and reading and writing the
// live particles. Particles live in the system's local space and do not move by themselves; they
// age on scaled time and are gone once their lifetime is used up. What they look like is the
// renderer's business (ParticleSystemRenderer: a mesh and a material). Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Material.h"
#include "engine/core/ScriptableObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class TypeRegistry;

// A mesh asset as the particle renderer sees it: a name.
class Mesh final : public ScriptableObject {};

struct Particle {
    Vector3 position;                 // local to the system
    float startSize = 1.0f;           // 0: not drawn
    float startLifetime = 0.0f;       // seconds
    float remainingLifetime = 0.0f;   // seconds; the particle is gone at 0
    Color32 startColor{255, 255, 255, 255};   // the system's start colour when it was emitted
};

// Emits count particles once playback reaches time (seconds after Play).
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

class ParticleSystem final : public Component {
public:
    // --- Main module ---
    float duration = 5.0f;        // seconds of one playback
    float startLifetime = 5.0f;   // seconds every new particle lives
    float startSize = 1.0f;
    Color startColor = Color::white;   // of particles emitted from now on; live ones keep theirs
    int maxParticles = 1000;      // live particles beyond it are not emitted
    bool playOnAwake = true;
    // --- Emission ---
    std::vector<ParticleBurst> bursts;
    // --- Limit velocity over lifetime: only its switch ---
    bool limitVelocityOverLifetimeEnabled = false;

    // Starts a playback from its beginning (bursts at time 0 are emitted at once); playing already
    // does nothing.
    void Play();
    // Stops emitting; live particles stay until their lifetime ends, or go at once with clear.
    void Stop(bool clear = false);
    // Playing from Play until its duration passed or Stop.
    [[nodiscard]] bool isPlaying() const noexcept { return playing; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(live.size()); }
    // Playback seconds since Play.
    [[nodiscard]] float time() const noexcept { return playbackTime; }

    // Copies the live particles into the front of buffer, at most its size; returns how many.
    int GetParticles(std::vector<Particle>& buffer) const;
    // The first count entries of buffer (at most its size and maxParticles) become the live particles.
    void SetParticles(const std::vector<Particle>& buffer, int count);

    void Awake() override;
    void Update() override;

    // Advances playback and ages the particles by deltaTime seconds (the frame step's work).
    void Simulate(float deltaTime);

private:
    void EmitDue(float from, float to, bool includeFrom);
    void Emit(int count);

    std::vector<Particle> live;
    float playbackTime = 0.0f;
    bool playing = false;
};

// Draws the particles of the system on its object with one mesh and one material.
class ParticleSystemRenderer final : public Component {
public:
    Handle<Mesh> mesh;
    Handle<Material> material;
};

// Registers the particle system, its renderer and their assets; a second call does nothing.
void RegisterParticleSystemTypes(TypeRegistry& registry);

}  // namespace Engine
