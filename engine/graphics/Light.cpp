/*
 * Keeps the enabled lights in a file-wide list that the enable and disable hooks maintain; the
 * main light is the first entry still alive in it.
 */
#include "engine/graphics/Light.h"

#include "engine/core/EnabledList.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

EnabledList<Light> enabledLights;

}  // namespace

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
    const std::vector<Light*> lights = enabledLights.Alive();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { enabledLights.Add(this); }
void Light::OnDisable() { enabledLights.Remove(this); }

}  // namespace Engine
