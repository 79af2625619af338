#pragma once

// A stand-in for the engine's state-machine animator: enough to play named states and to ask how
// far the current one has come. A controller asset lists states (a name and a clip, whose length
// and looping the state takes) and owns its clips; the first state is the default one. The
// animator has one layer, 0. Normalised time counts whole passes: 0 at a state's start, 1 after one
// pass, 2.5 halfway through the third pass of a looping state; it keeps counting for a state that
// does not loop too, so "below 1" means "first pass not done". Poses themselves are the renderer's
// business. Main thread only.

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"
#include "engine/ui/AnimationClip.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;   // owned by the same controller
    float speed = 1.0f;
};

class RuntimeAnimatorController final : public ScriptableObject {
public:
    // A clip owned by this controller; clips may share a name.
    AnimationClip& AddClip(std::string name, float length, bool loop = false);
    // A state playing clip, which must be one of this controller's clips (EngineError otherwise).
    void AddState(std::string name, AnimationClip& clip, float speed = 1.0f);
    // A clip and a state of the same name at once.
    AnimationClip& AddStateWithClip(std::string name, float length, bool loop = false);

    // The controller's clips in the order they were added.
    [[nodiscard]] std::vector<AnimationClip*> animationClips() const;
    [[nodiscard]] const std::vector<AnimatorState>& states() const noexcept { return stateList; }
    // nullptr when no state has that name.
    [[nodiscard]] const AnimatorState* FindState(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<AnimatorState> stateList;
};

struct AnimatorStateInfo {
    std::string name;              // empty without a state
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds of one pass at speed 1
    bool loop = false;
    [[nodiscard]] bool IsName(const std::string& value) const { return name == value; }
};

class Animator final : public Component {
public:
    float speed = 1.0f;   // multiplies every state's own speed

    [[nodiscard]] RuntimeAnimatorController* runtimeAnimatorController() const noexcept { return controller.Get(); }
    // Enters the controller's default state at its start.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* value);
    [[nodiscard]] int layerCount() const noexcept { return 1; }

    // The state on the layer now; a default info without a controller or for another layer.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Switches to the named state at the next update (Update(0) applies it at once). layer -1 means
    // the first layer. A normalisedTime of negative infinity (or NaN) keeps the time of a state that
    // is already playing and starts any other at 0. An unknown state or layer logs a warning and
    // changes nothing.
    void Play(const std::string& stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // Applies a pending Play, then advances the current state by deltaTime seconds (scaled by the
    // speeds). Update(0) shows a new pose at once without moving time on.
    void Update(float deltaTime);
    // The frame step: Update by the frame's scaled delta.
    void Update() override;
    void Awake() override;

    // Parameters by name, as the game sets them. The stand-in has no transitions, so nothing here
    // moves states; the values are kept so that what was set can be read back.
    // - SetFloat / GetFloat: a float parameter; 0 when never set.
    // - SetBool / GetBool: a bool parameter; false when never set.
    // - SetTrigger sets a trigger until ResetTrigger; IsTriggerSet reads it; TriggerCount counts
    //   every SetTrigger of that name.
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    [[nodiscard]] float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    [[nodiscard]] bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers[name].set = false; }
    [[nodiscard]] bool IsTriggerSet(const std::string& name) const;
    [[nodiscard]] int TriggerCount(const std::string& name) const;

private:
    void EnterDefaultState();

    Handle<RuntimeAnimatorController> controller;
    std::string currentState;
    float currentTime = 0.0f;   // normalised
    bool hasPending = false;
    std::string pendingState;
    float pendingTime = 0.0f;
    struct Trigger {
        bool set = false;
        int count = 0;
    };
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    std::map<std::string, Trigger> triggers;
};

}  // namespace Engine
