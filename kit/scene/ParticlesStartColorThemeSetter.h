#pragma once

// Theme setter of a particle effect's start colour: the particle renderer on its own object and the
// particle system beside it, one colour per set. The set index is clamped to the colours given, and
// the particles already alive take the colour too (as 8-bit colour).

#include <vector>

#include "engine/base/Handle.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Color.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class ParticlesStartColorThemeSetter final : public ThemeSetter {
public:
    Engine::Handle<Engine::ParticleSystemRenderer> renderer;   // taken from its own object at start
    Engine::Handle<Engine::ParticleSystem> particles;           // the system on the renderer's object
    std::vector<Engine::Color> colors;

    void Init() override;
    void SetTheme(int index) override;

private:
    std::vector<Engine::Particle> buffer;
};

}  // namespace HcUtils
