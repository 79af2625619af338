#pragma once

// One on-screen finger marker, placed by screen position on its parent's rectangle. Appear shows
// it and plays its appear clip; Disappear plays the disappear clip, waits its length in real time,
// hides the marker and returns it to the TouchesView pool. While isTapping, the idle clip loops.
// A marker returns to the pool once per Disappear, however often Disappear is called, and a
// marker shown again meanwhile is not hidden by the earlier Disappear.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

class TouchView final : public Engine::Component {
public:
    Engine::Handle<Engine::ClipPlayer> anim;
    Engine::Handle<Engine::AnimationClip> appear;
    Engine::Handle<Engine::AnimationClip> disappear;
    Engine::Handle<Engine::AnimationClip> idle;
    Engine::Handle<Engine::Image> picPressed;
    Engine::Handle<Engine::Image> picNotPressed;
    bool isTapping = false;

    [[nodiscard]] Engine::Vector2 screenPos() const noexcept { return screenPosition; }
    // Screen pixels; moves the marker there.
    void SetScreenPos(Engine::Vector2 value);
    // The UI camera's projection of a world point.
    void SetTargetWorldPos(Engine::Vector3 worldPoint);
    void Appear();
    void Disappear();
    // Waiting for the disappear clip; the marker is not yet back in the pool.
    [[nodiscard]] bool isDisappearing() const noexcept { return disappearing; }

    void OnEnable() override;
    void Update() override;

private:
    Engine::Task<> Disappearing(int shownCycle);

    Engine::Vector2 screenPosition;
    Engine::Handle<Engine::RectTransform> parentRect;
    bool disappearing = false;
    int cycle = 0;   // counts Appear calls, so a late Disappear can tell it was overtaken
};

}  // namespace HalvernTools
