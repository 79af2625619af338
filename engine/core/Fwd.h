#pragma once

// Forward declarations of the engine core's types: objects, components and what they are made of.
// The lowest types (errors, the log, handles, Object) come from engine/base/Fwd.h.

#include "engine/base/Fwd.h"

namespace Engine {

class Camera;
class Component;
class Debug;
class FrameSystems;
class GameObject;
class Gizmos;
class ObjectStore;
class ScriptableObject;
class Time;
class Transform;
struct DebugLine;
struct GizmoCommand;
struct TimeState;
template <class T>
class ObjectPool;
enum class FramePhase;
enum class GizmoShape;
enum class SystemPlace;

}  // namespace Engine
