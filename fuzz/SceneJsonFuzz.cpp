// Fuzzes scene files: any text must load as a scene, or be refused with a log line, and the
// loaded scene must run its creation steps and two frames without a crash, a hang or undefined
// behaviour. Every class of the toolkit and the framework can be named in the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/RegisterTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneService.h"
#include "fuzz/FuzzRuntime.h"

namespace {

struct Target {
    Target() {
        Fuzz::SilenceLog();
        Pomvale::RegisterAllTypes(types);
    }
    Engine::TypeRegistry types;
    Fuzz::Folders folders;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;   // built once for the whole run
    target.folders.Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runtime = Fuzz::StartRuntime(target.types, target.folders);
    if (runtime->scenes().LoadSceneFromText(text, "fuzz scene")) {
        runtime->StepFrame(1.0f / 60.0f);
        runtime->StepFrame(1.0f / 60.0f);
    }
    return 0;
}
