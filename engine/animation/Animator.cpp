#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Frame times and clip lengths arrive as floats, rounded by up to a part in ten million (1/60 s is
// 0.016666668, 2.4 s is 2.4000001), so N frames of dt can stand a hair below a mark of N x dt. A
// mark counts as met within a millionth of it, far less than any frame's step.
constexpr double markTolerance = 1e-6;

bool Reached(double time, double mark) { return time >= mark - markTolerance * std::max(1.0, std::abs(mark)); }

// A time within the tolerance of a whole pass is that pass's end exactly: "below 1" must not hold
// for a first pass that has been played through.
double SnappedToPass(double time) {
    const double whole = std::round(time);
    return std::abs(time - whole) <= markTolerance * std::max(1.0, std::abs(whole)) ? whole : time;
}

// The clip time in seconds that a normalised time shows: a looping clip wraps (backwards too), one
// that does not loop holds its ends.
float SampleTime(const AnimationClip& clip, double normalizedTime) {
    if (clip.loop) {
        double pass = std::fmod(normalizedTime, 1.0);
        if (pass < 0.0) pass += 1.0;
        return static_cast<float>(pass * static_cast<double>(clip.length));
    }
    return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0) * static_cast<double>(clip.length));
}

const char* KindName(AnimatorParameterType kind) {
    switch (kind) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "";
}

}  // namespace

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* value) {
    controller = value;
    Enter(value);
}

void Animator::Enter(RuntimeAnimatorController* value) {
    entered = value;
    state = value != nullptr && !value->states().empty() ? 0 : -1;
    currentTime = 0.0;
    hasPending = false;
    fadeDuration = 0.0f;
    bound = false;
    CheckAllDeclared();
}

void Animator::Awake() {
    if (controller.Get() != entered.Get()) Enter(controller.Get());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const RuntimeAnimatorController* own = controller.Get();
    if (layer != 0 || own == nullptr) return info;
    // A controller set through the field and not yet entered shows its default state.
    const bool isEntered = own == entered.Get();
    const int index = isEntered ? state : (own->states().empty() ? -1 : 0);
    if (index < 0) return info;
    const AnimatorState& shown = own->states()[static_cast<std::size_t>(index)];
    info.name = shown.name;
    // A pace in the millions of millions can run the time past what a float holds.
    constexpr double largest = std::numeric_limits<float>::max();
    info.normalizedTime = isEntered ? static_cast<float>(std::clamp(currentTime, -largest, largest)) : 0.0f;
    info.length = shown.clip->length;
    info.loop = shown.clip->loop;
    return info;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator.Play: invalid layer index %d", layer);
        return;
    }
    const RuntimeAnimatorController* own = controller.Get();
    const int index = own != nullptr ? own->StateIndex(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator.Play: state '%s' could not be found", stateName.c_str());
        return;
    }
    hasPending = true;
    pendingState = stateName;
    pendingTime = normalizedTime;
}

void Animator::Update(float deltaTime) {
    RuntimeAnimatorController* own = controller.Get();
    if (own != entered.Get()) {
        // A Play asked since the controller was set still applies: it is found by name below.
        const bool keepPending = hasPending;
        Enter(own);
        hasPending = keepPending;
    }
    if (own == nullptr || state < 0) return;
    // Code may add states to a controller after it was bound.
    if (!bound || stateChannels.size() != own->states().size()) Bind(*own);
    bool played = false;
    if (hasPending) {
        hasPending = false;
        const int asked = own->StateIndex(pendingState);
        if (asked >= 0) {
            const bool keepTime = !std::isfinite(pendingTime) && asked == state;
            if (!keepTime) currentTime = std::isfinite(pendingTime) ? static_cast<double>(pendingTime) : 0.0;
            state = asked;
            fadeDuration = 0.0f;
            played = true;
        }
    }
    const AnimatorState& playing = own->states()[static_cast<std::size_t>(state)];
    double stateSpeed = static_cast<double>(playing.speed);
    if (!playing.speedParameter.empty()) stateSpeed *= static_cast<double>(GetFloat(playing.speedParameter));
    const double step = static_cast<double>(deltaTime) * static_cast<double>(speed) * stateSpeed /
                        static_cast<double>(playing.clip->length);
    // A parameter set to NaN or a clip of no length must not leave the state stuck at NaN.
    if (std::isfinite(step) && step != 0.0) currentTime = SnappedToPass(currentTime + step);
    // A blend runs on the time that passes, whichever way the state plays, so that it always ends;
    // a step or a speed that is no number of seconds is no time.
    const double fadeStep = std::abs(static_cast<double>(deltaTime) * static_cast<double>(speed));
    if (fadeDuration > 0.0f && std::isfinite(fadeStep)) fadeElapsed += fadeStep;
    // The state shows at its time before anything leaves it, so a blend starts from this update's
    // pose. A transition without a blend shows its new state at once; one with a blend shows the
    // pose it starts from, which is already in place. A state just played shows as asked: what
    // leaves it is tried from the next update on.
    Pose(*own);
    if (!played && TakeTransition(*own) && fadeDuration <= 0.0f) Pose(*own);
}

void Animator::Update() { Update(Time::deltaTime()); }

void Animator::Bind(const RuntimeAnimatorController& own) {
    // The animator keeps its channels with their transforms and rest values for its whole life,
    // and the pose it shows: bound again (for a controller entered again, another one, or states
    // added since), only a curve of a property that no state animated yet adds one.
    stateChannels.clear();
    inUse.clear();
    for (const AnimatorState& each : own.states()) {
        std::vector<int>& ofState = stateChannels.emplace_back();
        for (const AnimationCurve& curve : each.clip->curves) {
            const int channel = ChannelFor(curve, *each.clip);
            ofState.push_back(channel);
            if (std::find(inUse.begin(), inUse.end(), channel) == inUse.end()) inUse.push_back(channel);
        }
    }
    bound = true;
}

int Animator::ChannelFor(const AnimationCurve& curve, const AnimationClip& clip) {
    const auto same = std::find_if(channels.begin(), channels.end(), [&curve](const Channel& channel) {
        return channel.path == curve.path && channel.property == curve.property;
    });
    if (same != channels.end()) return static_cast<int>(same - channels.begin());
    Channel& channel = channels.emplace_back();
    channel.path = curve.path;
    channel.property = curve.property;
    if (Transform* target = transform().Find(curve.path)) {
        channel.target = target;
        channel.restValue =
            curve.property == AnimatedProperty::LocalScale ? target->localScale() : target->localPosition();
        channel.restRotation = target->localRotation();
    } else {
        Log::Warning("Animator on '%s': no child '%s' for the clip '%s'", gameObject().name().c_str(),
                     curve.path.c_str(), clip.name().c_str());
    }
    pose.push_back({channel.restValue, channel.restRotation});
    fadeFrom.push_back(pose.back());
    return static_cast<int>(channels.size() - 1);
}

bool Animator::ConditionsHold(const RuntimeAnimatorController& own, const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If: {
                const AnimatorParameter* declared = own.FindParameter(condition.parameter);
                holds = declared != nullptr && declared->type == AnimatorParameterType::Trigger
                            ? IsTriggerSet(condition.parameter)
                            : GetBool(condition.parameter);
                break;
            }
            case AnimatorConditionMode::IfNot: holds = !GetBool(condition.parameter); break;
            case AnimatorConditionMode::Greater: holds = GetFloat(condition.parameter) > condition.threshold; break;
            case AnimatorConditionMode::Less: holds = GetFloat(condition.parameter) < condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TakeTransition(const RuntimeAnimatorController& own) {
    const std::vector<AnimatorTransition>& transitions = own.transitions();
    for (const int from : {anyState, state}) {
        for (const AnimatorTransition& transition : transitions) {
            if (transition.from != from) continue;
            if (transition.hasExitTime && !Reached(currentTime, static_cast<double>(transition.exitTime))) continue;
            if (!ConditionsHold(own, transition)) continue;
            std::vector<const std::string*> consumed;
            for (const AnimatorCondition& condition : transition.conditions) {
                const AnimatorParameter* declared = own.FindParameter(condition.parameter);
                if (declared != nullptr && declared->type == AnimatorParameterType::Trigger)
                    consumed.push_back(&condition.parameter);
            }
            if (from == anyState && transition.to == state && consumed.empty()) continue;
            for (const std::string* trigger : consumed) triggers[*trigger].set = false;
            fadeFrom = pose;
            state = transition.to;
            currentTime = 0.0;
            fadeElapsed = 0.0;
            fadeDuration = transition.duration > 0.0f ? transition.duration : 0.0f;
            return true;
        }
    }
    return false;
}

void Animator::Pose(const RuntimeAnimatorController& own) {
    for (const int i : inUse) {
        const Channel& channel = channels[static_cast<std::size_t>(i)];
        pose[static_cast<std::size_t>(i)] = {channel.restValue, channel.restRotation};
    }
    const AnimationClip& clip = *own.states()[static_cast<std::size_t>(state)].clip;
    const float time = SampleTime(clip, currentTime);
    const std::vector<int>& ofState = stateChannels[static_cast<std::size_t>(state)];
    for (std::size_t k = 0; k < std::min(clip.curves.size(), ofState.size()); ++k) {
        const AnimationCurve& curve = clip.curves[k];
        ChannelValue& value = pose[static_cast<std::size_t>(ofState[k])];
        if (curve.property == AnimatedProperty::LocalEulerAngles) {
            value.rotation = Quaternion::Euler(curve.Evaluate(time));
        } else {
            value.value = curve.Evaluate(time);
        }
    }
    if (fadeDuration > 0.0f) {
        const double elapsed = fadeElapsed / static_cast<double>(fadeDuration);
        if (Reached(elapsed, 1.0)) {
            fadeDuration = 0.0f;
        } else {
            const float weight = static_cast<float>(std::max(elapsed, 0.0));
            for (const int i : inUse) {
                ChannelValue& value = pose[static_cast<std::size_t>(i)];
                const ChannelValue& from = fadeFrom[static_cast<std::size_t>(i)];
                value.value = Vector3::Lerp(from.value, value.value, weight);
                value.rotation = Quaternion::Slerp(from.rotation, value.rotation, weight);
            }
        }
    }
    for (const int i : inUse) {
        const Channel& channel = channels[static_cast<std::size_t>(i)];
        const ChannelValue& value = pose[static_cast<std::size_t>(i)];
        Transform* target = channel.target.Get();
        if (target == nullptr) continue;
        switch (channel.property) {
            case AnimatedProperty::LocalPosition: target->SetLocalPosition(value.value); break;
            case AnimatedProperty::LocalEulerAngles: target->SetLocalRotation(value.rotation); break;
            case AnimatedProperty::LocalScale: target->SetLocalScale(value.value); break;
        }
    }
}

void Animator::CheckDeclared(const std::string& name, AnimatorParameterType kind) const {
    const RuntimeAnimatorController* own = controller.Get();
    if (own == nullptr) return;
    const AnimatorParameter* declared = own->FindParameter(name);
    if (declared != nullptr && declared->type == kind) return;
    if (!own->FirstReportOf(name)) return;
    const std::string& controllerName = own->name();
    if (declared == nullptr) {
        Log::Warning(
            "Animator on '%s': the controller '%s' declares no parameter '%s'; setting it as a %s does "
            "nothing",
            gameObject().name().c_str(), controllerName.c_str(), name.c_str(), KindName(kind));
    } else {
        Log::Warning("Animator on '%s': the controller '%s' declares '%s' as a %s, not a %s; setting it does nothing",
                     gameObject().name().c_str(), controllerName.c_str(), name.c_str(), KindName(declared->type),
                     KindName(kind));
    }
}

void Animator::CheckAllDeclared() const {
    for (const auto& [name, value] : floats) CheckDeclared(name, AnimatorParameterType::Float);
    for (const auto& [name, value] : bools) CheckDeclared(name, AnimatorParameterType::Bool);
    for (const auto& [name, value] : triggers) CheckDeclared(name, AnimatorParameterType::Trigger);
}

void Animator::SetFloat(const std::string& name, float value) {
    CheckDeclared(name, AnimatorParameterType::Float);
    floats[name] = value;
}

void Animator::SetBool(const std::string& name, bool value) {
    CheckDeclared(name, AnimatorParameterType::Bool);
    bools[name] = value;
}

void Animator::ResetTrigger(const std::string& name) {
    CheckDeclared(name, AnimatorParameterType::Trigger);
    triggers[name].set = false;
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
    CheckDeclared(name, AnimatorParameterType::Trigger);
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
