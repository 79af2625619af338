#pragma once

// A stand-in for the engine's particle system, with what bursts of sparks and dust need and what
// effects that steer particles by hand need: a main module (duration, start lifetime, speed, size
// and colour, gravity, maximum count, stop action), emission bursts, an emission shape, the
// velocity-limit module's switch, play and stop, and reading and writing the live particles.
// Particles live in the system's local space and age on scaled time; they are gone once their
// lifetime is used up. The renderer draws those of an active system that has a
// ParticleSystemRenderer. Main thread only. Rules a reader could guess wrong:
//   - With playOnAwake the system plays afresh (its old particles cleared) each time it becomes
//     active and enabled, not only the first time. Switching it off stops its playback; its
//     particles are kept, frozen, and not drawn.
//   - Particles move by themselves only with a start speed (away from the centre, in directions
//     the shape gives) or gravity; with both at 0, the default, they stay where they were
//     emitted, so effects that place particles by hand keep them where they put them.
//   - The stop action runs once per playback: when the playback is over (its duration passed, or
//     Stop) and its last particle is gone. Disable switches the object off (so a pool can reuse
//     it); Destroy destroys the object.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/ScriptableObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A mesh asset as the particle renderer sees it: a name.
class Mesh final : public ScriptableObject {};

struct Particle {
    Vector3 position;                 // local to the system
    Vector3 velocity;                 // local units per second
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

// What happens to the system's object once a playback is over and its last particle gone.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };

// The directions new particles leave the centre in: any direction, the upper half (local +y), or
// within shapeAngle degrees of local +y.
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 2 };

class ParticleSystem final : public Component {
public:
    // --- Main module ---
    float duration = 5.0f;        // seconds of one playback
    float startLifetime = 5.0f;   // seconds every new particle lives
    float startSpeed = 0.0f;      // local units per second, along the particle's shape direction
    float startSize = 1.0f;
    Color startColor = Color::white;   // of particles emitted from now on; live ones keep theirs
    float gravityModifier = 0.0f;      // times 9.81 units per second squared, world down
    int maxParticles = 1000;      // live particles beyond it are not emitted
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // --- Emission ---
    std::vector<ParticleBurst> bursts;
    // --- Shape ---
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Sphere;
    float shapeAngle = 25.0f;     // degrees, the cone's half opening
    float shapeRadius = 0.0f;     // new particles start up to this far out along their direction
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

    // The live particles, oldest first, as the renderer reads them.
    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return live; }
    // Copies the live particles into the front of buffer, at most its size; returns how many.
    int GetParticles(std::vector<Particle>& buffer) const;
    // The first count entries of buffer (at most its size and maxParticles) become the live particles.
    void SetParticles(const std::vector<Particle>& buffer, int count);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances playback, moves and ages the particles by deltaTime seconds (the frame step's work),
    // then runs the stop action when it is due.
    void Simulate(float deltaTime);

private:
    void EmitDue(float from, float to, bool includeFrom);
    void Emit(int count);
    [[nodiscard]] Vector3 ShapeDirection();
    void RunStopAction();

    std::vector<Particle> live;
    float playbackTime = 0.0f;
    bool playing = false;
    bool stopActionDue = false;   // a playback started whose stop action has not run
    std::uint32_t randomState = 0x9E3779B9u;   // the system's own draws: the game's sequence stays as it is
};

// Draws the particles of the system on its object: each a disc facing the camera, of its size and
// start colour, fading out over the last part of its life. The mesh and material are kept for whoever
// sets them; the material's colour tints the particles.
class ParticleSystemRenderer final : public Component {
public:
    Handle<Mesh> mesh;
    Handle<Material> material;

    // Every enabled renderer of the running scene, in the order they were enabled.
    [[nodiscard]] static std::vector<ParticleSystemRenderer*> allEnabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
