#pragma once

// Plays a controller's state machine (RuntimeAnimatorController.h) on the object's children: each
// update advances the current state, poses the child transforms its clip animates (blending from
// the pose a transition started from while its duration runs), then takes at most one transition
// chosen by the parameters: the new state blends from the pose just shown, and a transition
// without a duration shows the new state's first pose in the same update. The animator has one
// layer, 0. Normalised time counts whole passes: 0 at a state's start, 1 after one pass, 2.5
// halfway through the third pass of a looping state; it keeps counting for a state that does not
// loop too (whose pose then holds its last keys), so "below 1" means "first pass not done". Time
// is kept in double and a mark (an exit time, the end of a pass, the end of a blend) counts as met
// within a millionth of it, so that N frames of dt meet a mark of N x dt in frame N although dt and
// clip lengths arrive as rounded floats.
//
// Rules a reader could guess wrong:
// - The animator owns the properties its controller's clips animate: every update writes each of
//   them, from the clip playing or, where that clip has no curve for it, the value the transform
//   had when the animator first played a controller that animates it (its rest pose). Entering a
//   controller again (the same one set again, none and then it, another one and then it back) and
//   states added later leave the rest pose as it is; a property that no controller played so far
//   animated rests at the value it has in the first update that plays one that does.
// - A step or a speed that is not finite counts as no time. A blend's duration runs on the time
//   that passes whichever way the state plays, so a negative speed ends a blend as well.
// - Curves find their transforms by path from the animator's object the first time a controller
//   that animates that path plays; a path that names no child is logged once and skipped.
// - Parameters are kept by name whether or not the controller declares them; only declared ones
//   steer transitions. Setting one that the controller does not declare as that kind logs a
//   warning naming the parameter and the controller, once per name and controller (also for
//   names set before the controller was). A trigger stays set until a transition consumes it or
//   ResetTrigger.
// Main thread only.

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Fwd.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string name;              // empty without a state
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds of one pass at speed 1
    bool loop = false;
    [[nodiscard]] bool IsName(const std::string& value) const { return name == value; }
};

class Animator final : public Component {
public:
    // The controller; scenes name its file ("controller": "GardenerAnimator"). A new one starts
    // in its default state at the next update.
    Handle<RuntimeAnimatorController> controller;
    float speed = 1.0f;   // multiplies every state's own speed

    [[nodiscard]] RuntimeAnimatorController* runtimeAnimatorController() const noexcept { return controller.Get(); }
    // Enters the controller's default state at its start, at once.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* value);
    [[nodiscard]] int layerCount() const noexcept { return 1; }

    // The state on the layer now (the one being blended into during a transition); a default
    // info without a controller or for another layer.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Switches to the named state at the next update (Update(0) applies it at once), without a
    // blend. That update shows the played state at the asked time, pose, name and time alike; its
    // transitions are tried from the following update on. layer -1 means the first layer. A
    // normalisedTime of negative infinity (or NaN) keeps the time of a state that is already
    // playing and starts any other at 0. An unknown state or layer logs a warning and changes
    // nothing.
    void Play(const std::string& stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // Applies a pending Play, advances the current state by deltaTime seconds (scaled by the
    // speeds), poses the children and takes a transition whose conditions hold. Update(0) shows
    // a new state's pose at once without moving time on.
    void Update(float deltaTime);
    // The frame step: Update by the frame's scaled delta.
    void Update() override;
    void Awake() override;

    // Parameters by name, as the game sets them.
    // - SetFloat / GetFloat: a float parameter; 0 when never set.
    // - SetBool / GetBool: a bool parameter; false when never set.
    // - SetTrigger sets a trigger until a transition consumes it or ResetTrigger; IsTriggerSet
    //   reads it; TriggerCount counts every SetTrigger of that name.
    void SetFloat(const std::string& name, float value);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    [[nodiscard]] bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    [[nodiscard]] bool IsTriggerSet(const std::string& name) const;
    [[nodiscard]] int TriggerCount(const std::string& name) const;

private:
    // One animated property of one child transform, with its rest value: kept for the animator's
    // whole life, whichever controller animates it now.
    struct Channel {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Handle<Transform> target;   // absent when the path names no child
        Vector3 restValue;
        Quaternion restRotation;
    };
    struct ChannelValue {
        Vector3 value;         // position or scale
        Quaternion rotation;   // rotation channels
    };

    void Enter(RuntimeAnimatorController* value);
    void Bind(const RuntimeAnimatorController& own);
    // The channel of the curve's property, added (its rest read now) when it has none yet.
    int ChannelFor(const AnimationCurve& curve, const AnimationClip& clip);
    [[nodiscard]] bool ConditionsHold(const RuntimeAnimatorController& own, const AnimatorTransition& transition) const;
    // True when one was taken.
    bool TakeTransition(const RuntimeAnimatorController& own);
    void Pose(const RuntimeAnimatorController& own);
    // The warning for a parameter set that the controller does not declare as that kind.
    void CheckDeclared(const std::string& name, AnimatorParameterType kind) const;
    void CheckAllDeclared() const;

    Handle<RuntimeAnimatorController> entered;   // the controller the state below belongs to
    int state = -1;
    double currentTime = 0.0;   // normalised
    bool hasPending = false;
    std::string pendingState;
    float pendingTime = 0.0f;
    double fadeElapsed = 0.0;   // seconds
    float fadeDuration = 0.0f;   // 0: no blend running

    bool bound = false;
    std::vector<Channel> channels;                // every property a controller of this animator animated
    std::vector<int> inUse;                       // the channels the entered controller's clips animate
    std::vector<std::vector<int>> stateChannels;  // per state, the channel of each curve of its clip
    std::vector<ChannelValue> pose;               // the pose shown last, one value per channel
    std::vector<ChannelValue> fadeFrom;           // the pose a running blend starts from

    struct Trigger {
        bool set = false;
        int count = 0;
    };
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    std::map<std::string, Trigger> triggers;
};

}  // namespace Engine
