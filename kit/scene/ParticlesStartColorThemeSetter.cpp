/*
 * Recolours a particle effect per theme, both the system's start colour and the particles already
 * alive.
 */
#include "kit/scene/ParticlesStartColorThemeSetter.h"

#include <algorithm>

namespace HcUtils {

void ParticlesStartColorThemeSetter::Init() {
    renderer = GetComponent<Engine::ParticleSystemRenderer>();
    if (renderer) particles = renderer->GetComponent<Engine::ParticleSystem>();
    ThemeSetter::Init();
}

void ParticlesStartColorThemeSetter::SetTheme(int index) {
    if (!renderer || colors.empty()) return;
    const int last = static_cast<int>(colors.size()) - 1;
    // With 3 colours, set 4 takes the last one, entry 2.
    const Engine::Color color = colors[static_cast<std::size_t>(std::clamp(index, 0, last))];
    Engine::ParticleSystem* system = particles.Get();
    if (system == nullptr) return;
    system->startColor = color;
    buffer.resize(static_cast<std::size_t>(system->particleCount()));
    // Only the first count entries were filled, so just those are recoloured and written back; the
    // buffer is kept between calls for reuse.
    const int count = system->GetParticles(buffer);
    const Engine::Color32 live(color);
    for (int i = 0; i < count; ++i) buffer[static_cast<std::size_t>(i)].startColor = live;
    system->SetParticles(buffer, count);
}

}  // namespace HcUtils
