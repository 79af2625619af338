// Fuzzes animator controller files: any text must read as a controller or be refused with an
// error, and a controller that reads must play: an animator over a small figure whose children
// carry the names the clips' paths use, with every declared parameter set, trigger fired and
// cleared, updated by whole and zero steps, without a crash, a hang or undefined behaviour.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/EngineTypes.h"
#include "fuzz/FuzzRuntime.h"

namespace {

// Controllers name no class: the engine's own types are all a figure needs.
struct Target {
    Target() {
        Fuzz::SilenceLog();
        Engine::RegisterEngineTypes(types);
        types.Finalize();
    }
    Engine::TypeRegistry types;
    Fuzz::Folders folders;
};

// Children along every curve's path, so that the clips find what they animate.
void BuildPaths(Engine::GameObject& root, const Engine::RuntimeAnimatorController& controller) {
    for (const Engine::AnimationClip* clip : controller.animationClips()) {
        for (const Engine::AnimationCurve& curve : clip->curves) {
            Engine::Transform* at = &root.transform();
            std::size_t start = 0;
            while (start <= curve.path.size()) {
                const std::size_t end = std::min(curve.path.find('/', start), curve.path.size());
                const std::string name = curve.path.substr(start, end - start);
                Engine::Transform* child = at->Find(name);
                at = child != nullptr ? child : &Engine::GameObject::Create(name, at).transform();
                start = end + 1;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;   // built once for the whole run
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::AnimatorControllerRead read = Engine::AnimatorControllerReader::Read(text, "fuzz");
    if (read.controller == nullptr) return 0;
    target.folders.Clear();
    const auto runtime = Fuzz::StartRuntime(target.types, target.folders);
    Engine::GameObject& root = Engine::GameObject::Create("Figure");
    BuildPaths(root, *read.controller);
    Engine::Animator& animator = root.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(read.controller.get());
    for (int frame = 0; frame < 8; ++frame) {
        for (const Engine::AnimatorParameter& parameter : read.controller->parameters()) {
            switch (parameter.type) {
                case Engine::AnimatorParameterType::Float:
                    animator.SetFloat(parameter.name, static_cast<float>(frame % 3) - 1.0f);
                    break;
                case Engine::AnimatorParameterType::Bool: animator.SetBool(parameter.name, frame % 2 == 0); break;
                case Engine::AnimatorParameterType::Trigger:
                    if (frame % 3 == 0) animator.SetTrigger(parameter.name);
                    break;
            }
        }
        animator.Update(frame % 2 == 0 ? 0.25f : 0.0f);
    }
    if (!read.controller->states().empty()) animator.Play(read.controller->states().back().name, 0, 0.5f);
    animator.Update(0.0f);
    return 0;
}
