#pragma once

// Forward declarations of the animation types: curves, clips, the animator and its controllers.

namespace Engine {

class AnimationClip;
class Animator;
class AnimatorControllerReader;
class ClipPlayer;
class RuntimeAnimatorController;
struct AnimationCurve;
struct AnimationKey;
struct AnimatorCondition;
struct AnimatorControllerLoad;
struct AnimatorControllerRead;
struct AnimatorParameter;
struct AnimatorState;
struct AnimatorStateInfo;
struct AnimatorTransition;
enum class AnimatedProperty;
enum class AnimatorConditionMode;
enum class AnimatorParameterType;

}  // namespace Engine
