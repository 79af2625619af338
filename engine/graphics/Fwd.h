#pragma once

// Forward declarations of the components that say how a scene's objects look: lights, mesh and
// sprite renderers, particle systems.

namespace Engine {

class Light;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class Renderer;
class SpriteRenderer;
struct MaterialFloat;
struct Particle;
struct ParticleBurst;
enum class ParticleSystemShapeType;
enum class PrimitiveMesh;
enum class ParticleSystemStopAction;

}  // namespace Engine
