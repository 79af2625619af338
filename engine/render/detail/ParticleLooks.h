#pragma once

// How the renderer shows a particle, wherever it is drawn: in the scene as an unlit disc facing
// the camera, or on a screen canvas as a flat disc with the UI. A system under a screen canvas
// (overlay or camera) lives in that canvas's space and is drawn with it, over the scene; the scene
// pass leaves it out. Not API: used by the scene frame and the UI draw builder.

#include "engine/core/Fwd.h"
#include "engine/graphics/Fwd.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Fwd.h"

namespace Engine::detail {

// The part of a particle's life over which it fades out, at its end.
inline constexpr float particleFadePart = 0.3f;

// The colour a live particle is drawn in: its start colour times the renderer's material colour,
// its opacity fading to 0 over the last part of its life.
[[nodiscard]] Color ParticleColor(const Particle& particle, const ParticleSystemRenderer& renderer);
// What a particle's start size is multiplied by to give its size in world units: the largest scale
// of the system's local-to-world matrix.
[[nodiscard]] float ParticleSizeScale(const Matrix4x4& world);
// The screen canvas (overlay or camera) nearest above the system; nullptr for a system in the world
// or on a world canvas.
[[nodiscard]] const Canvas* ScreenCanvasOf(const ParticleSystem& system);

}  // namespace Engine::detail
