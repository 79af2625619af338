/*
 * Answers three separate questions about drawing particles: the colour, the size factor and the
 * screen canvas, keeping no state between calls.
 */
#include "engine/render/detail/ParticleLooks.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace Engine::detail {

Color ParticleColor(const Particle& particle, const ParticleSystemRenderer& renderer) {
    const Material* material = renderer.material.Get();
    Color color = Color(particle.startColor) * (material != nullptr ? material->color : Color::white);
    // A start lifetime of 2 gives a span of 0.6, so with 0.3 remaining the opacity is halved. A
    // lifetime of 0 skips the division.
    const float fadeSpan = particle.startLifetime * particleFadePart;
    if (fadeSpan > 0.0f) color.a *= std::clamp(particle.remainingLifetime / fadeSpan, 0.0f, 1.0f);
    return color;
}

float ParticleSizeScale(const Matrix4x4& world) {
    const Vector3 scale = world.lossyScale();
    // Mirrored axes count by magnitude: a scale of (-3, 1, 2) gives 3.
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

const Canvas* ScreenCanvasOf(const ParticleSystem& system) {
    const Canvas* canvas = system.GetComponentInParent<Canvas>();
    if (canvas == nullptr) return nullptr;
    // A nested canvas draws where its root canvas does.
    return canvas->rootCanvas().renderMode == RenderMode::WorldSpace ? nullptr : canvas;
}

}  // namespace Engine::detail
