#include "engine/core/Animator.h"

#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

// --- Section: controller ---

AnimationClip& RuntimeAnimatorController::AddClip(std::string name, float length, bool loop) {
    clips.push_back(std::make_unique<AnimationClip>(std::move(name), length, loop));
    return *clips.back();
}

void RuntimeAnimatorController::AddState(std::string name, AnimationClip& clip, float speed) {
    bool owned = false;
    for (const auto& own : clips) owned = owned || own.get() == &clip;
    if (!owned) throw EngineError("RuntimeAnimatorController: state '" + name + "' plays a clip of another controller");
    stateList.push_back({std::move(name), &clip, speed});
}

AnimationClip& RuntimeAnimatorController::AddStateWithClip(std::string name, float length, bool loop) {
    AnimationClip& clip = AddClip(name, length, loop);
    AddState(std::move(name), clip);
    return clip;
}

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> result;
    result.reserve(clips.size());
    for (const auto& clip : clips) result.push_back(clip.get());
    return result;
}

const AnimatorState* RuntimeAnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : stateList) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

// --- Section: animator ---

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* value) {
    controller = value;
    hasPending = false;
    EnterDefaultState();
}

void Animator::EnterDefaultState() {
    currentTime = 0.0f;
    const RuntimeAnimatorController* own = controller.Get();
    currentState = own != nullptr && !own->states().empty() ? own->states().front().name : std::string();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const RuntimeAnimatorController* own = controller.Get();
    if (layer != 0 || own == nullptr) return info;
    const AnimatorState* state = own->FindState(currentState);
    if (state == nullptr) return info;
    info.name = state->name;
    info.normalizedTime = currentTime;
    info.length = state->clip->length;
    info.loop = state->clip->loop;
    return info;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator.Play: invalid layer index %d", layer);
        return;
    }
    const RuntimeAnimatorController* own = controller.Get();
    if (own == nullptr || own->FindState(stateName) == nullptr) {
        Log::Warning("Animator.Play: state '%s' could not be found", stateName.c_str());
        return;
    }
    hasPending = true;
    pendingState = stateName;
    pendingTime = normalizedTime;
}

void Animator::Update(float deltaTime) {
    const RuntimeAnimatorController* own = controller.Get();
    if (own == nullptr) return;
    if (hasPending) {
        hasPending = false;
        const bool keepTime = !std::isfinite(pendingTime) && pendingState == currentState;
        if (!keepTime) currentTime = std::isfinite(pendingTime) ? pendingTime : 0.0f;
        currentState = pendingState;
    }
    const AnimatorState* state = own->FindState(currentState);
    if (state == nullptr || !(state->clip->length > 0.0f)) return;
    currentTime += deltaTime * speed * state->speed / state->clip->length;
}

void Animator::Update() { Update(Time::deltaTime()); }

void Animator::Awake() {
    if (currentState.empty()) EnterDefaultState();
}

float Animator::GetFloat(const std::string& name) const {
    auto found = floats.find(name);
    return found == floats.end() ? 0.0f : found->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::SetTrigger(const std::string& name) {
    Trigger& trigger = triggers[name];
    trigger.set = true;
    ++trigger.count;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto found = triggers.find(name);
    return found != triggers.end() && found->second.set;
}

int Animator::TriggerCount(const std::string& name) const {
    auto found = triggers.find(name);
    return found == triggers.end() ? 0 : found->second.count;
}

}  // namespace Engine
