#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/reflect/Registration.h"

namespace Engine {

void RegisterEngineAnimationTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // A scene names an animator's controller by its file in the resources.
    registry.Class<Animator, Component>("Engine.Animator").Field(HT_MEMBER(Animator, controller));
    registry.Class<AnimationClip, ScriptableObject>("Engine.AnimationClip")
        .Field(HT_MEMBER(AnimationClip, length))
        .Field(HT_MEMBER(AnimationClip, loop));
    registry.Class<ClipPlayer, Component>("Engine.ClipPlayer")
        .Field(HT_MEMBER(ClipPlayer, clip))
        .Field(HT_MEMBER(ClipPlayer, clips))
        .Field(HT_MEMBER(ClipPlayer, playAutomatically));
}

}  // namespace Engine
