#pragma once

// The state machine an animator plays: parameters, clips (keys of child transforms over time),
// states that each play one clip, and transitions between states chosen by the parameters. The
// first state is the default one. Packaged controllers are data files read by
// AnimatorControllerReader (engine/scene); code builds one with the Add calls, which throw
// EngineError for data that cannot be played (a transition to a state that does not exist, a
// condition on a parameter that was never declared). Loaded controllers live for the whole run;
// animators refer to them through handles. Main thread only.
//
// Transitions, as an animator takes them after advancing its state:
// - transitions from any state are tried first, then those of the state playing, each in the
//   order added; the first whose conditions all hold (and whose exit time has come) is taken,
//   at most one per update;
// - taking a transition consumes the triggers its conditions test, starts the new state at its
//   beginning and blends from the pose shown at that moment over its duration;
// - a transition from any state into the state already playing restarts it only when a trigger
//   asks for it: with bool or float conditions alone it would restart the state every update.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetRef.h"
#include "engine/base/Handle.h"
#include "engine/core/ScriptableObject.h"

namespace Engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
};

// If: a trigger is set, or a bool is true. IfNot: a bool is false. Greater / Less: a float
// compared with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;   // owned by the same controller
    float speed = 1.0f;
    // A float parameter that multiplies the speed (a negative value plays the clip backwards);
    // empty for none.
    std::string speedParameter;
};

inline constexpr int anyState = -1;

struct AnimatorTransition {
    int from = anyState;   // a state's index, or anyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;   // seconds of blending into the new state
    // With an exit time the transition waits until the state it leaves has reached that
    // normalised time (1: the end of its first pass).
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

class RuntimeAnimatorController final : public ScriptableObject {
public:
    // A clip owned by this controller; clips may share a name.
    AnimationClip& AddClip(std::string name, float length, bool loop = false);
    // A state playing clip, which must be one of this controller's clips; a speed parameter
    // must be a declared float parameter.
    void AddState(std::string name, AnimationClip& clip, float speed = 1.0f, std::string speedParameter = {});
    // A clip and a state of the same name at once.
    AnimationClip& AddStateWithClip(std::string name, float length, bool loop = false);
    // A parameter whose name is not yet taken.
    void AddParameter(std::string name, AnimatorParameterType type);
    // Its states must exist and each condition must test a declared parameter in a mode that
    // fits its type (If for a trigger; If or IfNot for a bool; Greater or Less for a float).
    void AddTransition(AnimatorTransition transition);

    // The controller's clips in the order they were added.
    [[nodiscard]] std::vector<AnimationClip*> animationClips() const;
    [[nodiscard]] const std::vector<AnimatorState>& states() const noexcept { return stateList; }
    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const noexcept { return parameterList; }
    [[nodiscard]] const std::vector<AnimatorTransition>& transitions() const noexcept { return transitionList; }
    // nullptr / -1 when no state has that name.
    [[nodiscard]] const AnimatorState* FindState(const std::string& name) const;
    [[nodiscard]] int StateIndex(const std::string& name) const;
    // nullptr when no parameter has that name.
    [[nodiscard]] const AnimatorParameter* FindParameter(const std::string& name) const;
    // True the first time it is asked for a name: the animators playing this controller warn once
    // per parameter name it does not declare, however many of them set it.
    [[nodiscard]] bool FirstReportOf(const std::string& parameterName) const;

private:
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<AnimatorState> stateList;
    std::vector<AnimatorParameter> parameterList;
    std::vector<AnimatorTransition> transitionList;
    mutable std::set<std::string> reportedNames;
    detail::LiveAsset<RuntimeAnimatorController> live{this};
};

// Fields of this type are written as the controller's name and read by loading
// "Resources/<name>.json" (see AnimatorControllerReader.h).
template <>
struct CustomValue<Handle<RuntimeAnimatorController>> {
    static constexpr bool defined = true;
    static CustomOps Ops();
};

}  // namespace Engine
