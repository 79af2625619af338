/*
 * Builds and checks the data of an animator's state machine and answers lookups by name. The Add
 * calls depend on earlier ones: a state needs its clip and speed parameter in place, a transition
 * its states and the parameters it tests. The checks run before the new state, parameter or
 * transition is stored, so a call they refuse leaves the controller as it was. Lookups return the
 * first match in the order of adding; the pointers they hand out lead into vectors, so a later Add
 * call can invalidate them.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <utility>

#include "engine/base/Errors.h"

namespace Engine {

namespace {

bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    // Reached only by a type without a case above, so a new parameter type fits no mode until it
    // gets one.
    return false;
}

}  // namespace

AnimationClip& RuntimeAnimatorController::AddClip(std::string name, float length, bool loop) {
    // The clip sits behind a unique_ptr, so the returned reference and the pointers kept by states
    // stay valid when the vector grows.
    clips.push_back(std::make_unique<AnimationClip>(std::move(name), length, loop));
    return *clips.back();
}

void RuntimeAnimatorController::AddState(std::string name, AnimationClip& clip, float speed,
                                         std::string speedParameter) {
    bool owned = false;
    // Compares addresses, since clips may share a name. The state keeps a bare pointer, so its
    // clip must live as long as this controller.
    for (const auto& own : clips) owned = owned || own.get() == &clip;
    if (!owned) throw EngineError("RuntimeAnimatorController: state '" + name + "' plays a clip of another controller");
    if (!speedParameter.empty()) {
        const AnimatorParameter* parameter = FindParameter(speedParameter);
        if (parameter == nullptr || parameter->type != AnimatorParameterType::Float) {
            throw EngineError("RuntimeAnimatorController: state '" + name + "' takes its speed from '" +
                              speedParameter + "', which is not a float parameter");
        }
    }
    stateList.push_back({std::move(name), &clip, speed, std::move(speedParameter)});
}

AnimationClip& RuntimeAnimatorController::AddStateWithClip(std::string name, float length, bool loop) {
    // The name is copied here because the next line moves it into the state.
    AnimationClip& clip = AddClip(name, length, loop);
    AddState(std::move(name), clip);
    return clip;
}

void RuntimeAnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    if (FindParameter(name) != nullptr)
        throw EngineError("RuntimeAnimatorController: parameter '" + name + "' is declared twice");
    parameterList.push_back({std::move(name), type});
}

void RuntimeAnimatorController::AddTransition(AnimatorTransition transition) {
    const int count = static_cast<int>(stateList.size());
    // Only the source may be anyState (-1). With two states, 0 and 1 pass, while a target of 2 or
    // -1 is refused.
    if (transition.from != anyState && (transition.from < 0 || transition.from >= count)) {
        throw EngineError("RuntimeAnimatorController: a transition leaves state " + std::to_string(transition.from) +
                          ", which does not exist");
    }
    if (transition.to < 0 || transition.to >= count) {
        throw EngineError("RuntimeAnimatorController: a transition enters state " + std::to_string(transition.to) +
                          ", which does not exist");
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter* parameter = FindParameter(condition.parameter);
        if (parameter == nullptr) {
            throw EngineError("RuntimeAnimatorController: a transition tests '" + condition.parameter +
                              "', which is not a declared parameter");
        }
        if (!ModeFits(parameter->type, condition.mode)) {
            throw EngineError("RuntimeAnimatorController: a transition tests '" + condition.parameter +
                              "' in a way its type does not allow");
        }
    }
    transitionList.push_back(std::move(transition));
}

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> result;
    result.reserve(clips.size());
    for (const auto& clip : clips) result.push_back(clip.get());
    return result;
}

const AnimatorState* RuntimeAnimatorController::FindState(const std::string& name) const {
    const int index = StateIndex(name);
    return index < 0 ? nullptr : &stateList[static_cast<std::size_t>(index)];
}

int RuntimeAnimatorController::StateIndex(const std::string& name) const {
    // AddState does not refuse a name already taken; the state added first is the one found.
    for (std::size_t i = 0; i < stateList.size(); ++i) {
        if (stateList[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorParameter* RuntimeAnimatorController::FindParameter(const std::string& name) const {
    for (const AnimatorParameter& parameter : parameterList) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

bool RuntimeAnimatorController::FirstReportOf(const std::string& parameterName) const {
    // insert tells whether the name was new: true on the first call, false on repeats. The set is
    // mutable so that a const controller can record it.
    return reportedNames.insert(parameterName).second;
}

}  // namespace Engine
