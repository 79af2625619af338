/*
 * Plays a controller's states on child transforms, blending from the old pose when a transition
 * has a duration. Each Update applies a pending Play, moves the normalised time on, takes at most
 * one transition and then writes the pose. Enter resets playback, and Bind gives each distinct
 * pair of path and property one channel, shared by the states that animate it. The channels, pose
 * and fadeFrom lists run parallel by index, and stateChannels maps each state's curves to those
 * indices, so they must be rebuilt together.
 */
#include "engine/core/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// The clip time in seconds that a normalised time shows: a looping clip wraps (backwards too), one
// that does not loop holds its ends.
float SampleTime(const AnimationClip& clip, float normalizedTime) {
    // With a 2 second clip, 2.5 gives pass 0.5 and shows 1 second; -0.25 becomes 0.75 and shows
    // 1.5 seconds. Exactly 1 shows the start of a looping clip but the end of one that does not
    // loop.
    if (clip.loop) {
        float pass = std::fmod(normalizedTime, 1.0f);
        if (pass < 0.0f) pass += 1.0f;
        return pass * clip.length;
    }
    return std::clamp(normalizedTime, 0.0f, 1.0f) * clip.length;
}

}  // namespace

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* value) {
    controller = value;
    Enter(value);
}

// A state of -1 means there is nothing to play. Entering drops a pending Play and a running fade,
// and clearing bound makes the next update build the channels for the new controller. Parameters
// and triggers keep their values.
void Animator::Enter(RuntimeAnimatorController* value) {
    entered = value;
    state = value != nullptr && !value->states().empty() ? 0 : -1;
    currentTime = 0.0f;
    hasPending = false;
    fadeDuration = 0.0f;
    bound = false;
}

void Animator::Awake() {
    // The controller field can change without the setter. Entering only on a difference keeps a
    // Play that was asked for after the setter ran.
    if (controller.Get() != entered.Get()) Enter(controller.Get());
}

// A pending Play does not show here until an update has applied it.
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
    info.normalizedTime = isEntered ? currentTime : 0.0f;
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
    // The name is checked now so that a bad one warns at the call, but it is looked up again when
    // applied. A second Play before the next update replaces this one.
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
        // Enter clears only the flag, not the pending name and time, so putting the flag back
        // restores the whole request.
        hasPending = keepPending;
    }
    if (own == nullptr || state < 0) return;
    // Code may add states to a controller after it was bound.
    if (!bound || stateChannels.size() != own->states().size()) Bind(*own);
    if (hasPending) {
        hasPending = false;
        const int asked = own->StateIndex(pendingState);
        if (asked >= 0) {
            // A finite time moves even the state that is already playing, so Play(name, 0, 0)
            // restarts it.
            const bool keepTime = !std::isfinite(pendingTime) && asked == state;
            if (!keepTime) currentTime = std::isfinite(pendingTime) ? pendingTime : 0.0f;
            state = asked;
            // Play cuts straight to the state, ending any fade in progress.
            fadeDuration = 0.0f;
        }
    }
    const AnimatorState& playing = own->states()[static_cast<std::size_t>(state)];
    float stateSpeed = playing.speed;
    if (!playing.speedParameter.empty()) stateSpeed *= GetFloat(playing.speedParameter);
    // The step is in passes, not seconds: 0.1 s at speed 1 with a state speed of 2 on a 0.5 s clip
    // is 0.4 of a pass.
    const float step = deltaTime * speed * stateSpeed / playing.clip->length;
    // A parameter set to NaN or a clip of no length must not leave the state stuck at NaN.
    if (std::isfinite(step)) currentTime += step;
    // A fade is timed in seconds and follows the animator's speed, but not the state's own speed
    // or its speed parameter.
    if (fadeDuration > 0.0f) fadeElapsed += deltaTime * speed;
    // Transitions come after the time step so that exit times see the new time, and before Pose so
    // that a new state takes effect in this same update.
    TakeTransition(*own);
    Pose(*own);
}

void Animator::Update() { Update(Time::deltaTime()); }

// Builds the channel list from the clips of all states, not just the current one, so a state can
// reset what another one animated. Rest values are read from the transforms as they stand at this
// moment.
void Animator::Bind(const RuntimeAnimatorController& own) {
    channels.clear();
    stateChannels.clear();
    for (const AnimatorState& each : own.states()) {
        std::vector<int>& ofState = stateChannels.emplace_back();
        for (const AnimationCurve& curve : each.clip->curves) {
            const auto same = std::find_if(channels.begin(), channels.end(), [&curve](const Channel& channel) {
                return channel.path == curve.path && channel.property == curve.property;
            });
            if (same != channels.end()) {
                // Two states that move the same child's position share one channel, which lets a
                // fade blend between them.
                ofState.push_back(static_cast<int>(same - channels.begin()));
                continue;
            }
            Channel& channel = channels.emplace_back();
            channel.path = curve.path;
            channel.property = curve.property;
            if (Transform* target = transform().Find(curve.path)) {
                channel.target = target;
                channel.restValue = curve.property == AnimatedProperty::LocalScale ? target->localScale() : target->localPosition();
                channel.restRotation = target->localRotation();
            } else {
                // The channel is kept without a target, so the indices still line up with the
                // clip's curves; Pose skips it when writing.
                Log::Warning("Animator on '%s': no child '%s' for the clip '%s'", gameObject().name().c_str(),
                             curve.path.c_str(), each.clip->name().c_str());
            }
            ofState.push_back(static_cast<int>(channels.size() - 1));
        }
    }
    pose.clear();
    for (const Channel& channel : channels) pose.push_back({channel.restValue, channel.restRotation});
    // fadeFrom must be as long as pose, because a fade reads both by the same index.
    fadeFrom = pose;
    bound = true;
}

// Every condition must hold, so a transition with none always passes. A float parameter that is
// NaN fails both Greater and Less.
bool Animator::ConditionsHold(const RuntimeAnimatorController& own, const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If: {
                // If reads the trigger flag only for a parameter declared as a trigger; any other,
                // undeclared ones included, is read as a bool.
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

void Animator::TakeTransition(const RuntimeAnimatorController& own) {
    const std::vector<AnimatorTransition>& transitions = own.transitions();
    // Transitions from any state are tried before those of the current state, each group in list
    // order, and the first that fits wins.
    for (const int from : {anyState, state}) {
        for (const AnimatorTransition& transition : transitions) {
            if (transition.from != from) continue;
            // Exit time is compared with the total count of passes: an exit time of 0.75 is met at
            // 0.8 and stays met in later passes.
            if (transition.hasExitTime && currentTime < transition.exitTime) continue;
            if (!ConditionsHold(own, transition)) continue;
            std::vector<const std::string*> consumed;
            for (const AnimatorCondition& condition : transition.conditions) {
                const AnimatorParameter* declared = own.FindParameter(condition.parameter);
                if (declared != nullptr && declared->type == AnimatorParameterType::Trigger) consumed.push_back(&condition.parameter);
            }
            // Without a trigger to use up, such a transition would restart the playing state on
            // every update for as long as its conditions held.
            if (from == anyState && transition.to == state && consumed.empty()) continue;
            // Triggers are cleared only once the transition is taken, so one whose other
            // conditions fail stays set for a later update.
            for (const std::string* trigger : consumed) triggers[*trigger].set = false;
            // pose still holds what the last update wrote, so a transition that interrupts a fade
            // starts from the blended pose and does not jump.
            fadeFrom = pose;
            state = transition.to;
            currentTime = 0.0f;
            fadeElapsed = 0.0f;
            // A zero, negative or NaN duration becomes 0, which Pose treats as an immediate cut.
            fadeDuration = transition.duration > 0.0f ? transition.duration : 0.0f;
            return;
        }
    }
}

void Animator::Pose(const RuntimeAnimatorController& own) {
    // Starting from rest returns channels that the current clip does not animate to their bound
    // values, instead of leaving them where the previous state put them.
    for (std::size_t i = 0; i < channels.size(); ++i) pose[i] = {channels[i].restValue, channels[i].restRotation};
    const AnimationClip& clip = *own.states()[static_cast<std::size_t>(state)].clip;
    const float time = SampleTime(clip, currentTime);
    const std::vector<int>& ofState = stateChannels[static_cast<std::size_t>(state)];
    // The smaller count keeps the index valid if the clip gained curves after Bind.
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
        // With 0.1 s elapsed of a 0.4 s fade the weight is 0.25, a quarter of the way to the new
        // state. On the update that takes the transition it is 0, so the old pose still shows.
        const float weight = fadeElapsed / fadeDuration;
        if (weight >= 1.0f) {
            // The pose already holds the new state's full values, so ending the fade needs no
            // blend.
            fadeDuration = 0.0f;
        } else {
            for (std::size_t i = 0; i < pose.size(); ++i) {
                pose[i].value = Vector3::Lerp(fadeFrom[i].value, pose[i].value, weight);
                pose[i].rotation = Quaternion::Slerp(fadeFrom[i].rotation, pose[i].rotation, weight);
            }
        }
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        Transform* target = channels[i].target.Get();
        // The child was missing at Bind or has been destroyed since.
        if (target == nullptr) continue;
        switch (channels[i].property) {
            case AnimatedProperty::LocalPosition: target->SetLocalPosition(pose[i].value); break;
            case AnimatedProperty::LocalEulerAngles: target->SetLocalRotation(pose[i].rotation); break;
            case AnimatedProperty::LocalScale: target->SetLocalScale(pose[i].value); break;
        }
    }
}

float Animator::GetFloat(const std::string& name) const {
    auto found = floats.find(name);
    // Reading an unset parameter does not add it to the map.
    return found == floats.end() ? 0.0f : found->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::SetTrigger(const std::string& name) {
    Trigger& trigger = triggers[name];
    trigger.set = true;
    // The count rises even if the trigger was already set, and taking a transition clears only the
    // flag.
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
