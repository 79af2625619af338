#pragma once

// Forward declarations of the physics facility's types.

namespace Engine {

class BoxCollider;
class CapsuleCollider;
class CharacterController;
class Collider;
class Physics;
class PhysicsWorld;
class Rigidbody;
class SphereCollider;
struct ControllerColliderHit;
enum class ForceMode;

}  // namespace Engine
