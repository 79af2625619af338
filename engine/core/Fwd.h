#pragma once

// Forward declarations of the engine core's types: objects, components, handles and the runtime.

namespace Engine {

class Camera;
class Component;
class DeadHandleError;
class Debug;
class EngineError;
class GameObject;
class Gizmos;
class Log;
class Mesh;
class Object;
class ObjectTable;
class ParticleSystem;
class ParticleSystemRenderer;
class Runtime;
class ScriptableObject;
class Time;
class Transform;
struct DebugLine;
struct FrameStats;
struct GizmoCommand;
struct LogEntry;
struct ObjectId;
struct Particle;
struct ParticleBurst;
struct RuntimeOptions;
struct TimeState;
template <class T>
class Handle;
template <class T>
class ObjectPool;
enum class FramePhase;
enum class GizmoShape;
enum class LogType;
enum class ParticleSystemShapeType;
enum class ParticleSystemStopAction;
enum class SystemPlace;

}  // namespace Engine
