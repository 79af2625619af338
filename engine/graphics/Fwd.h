#pragma once

// Forward declarations of the components that say how a scene's objects look: lights, mesh and
// sprite renderers, particle systems; and of the render settings' values.

namespace Engine {

class Light;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class Renderer;
class SpriteRenderer;
struct MaterialFloat;
struct FogAndAmbient;
struct Particle;
struct ParticleBurst;
struct RenderSettingsValues;
enum class FogMode;
enum class ParticleSystemShapeType;
enum class PrimitiveMesh;
enum class ParticleSystemStopAction;

}  // namespace Engine
