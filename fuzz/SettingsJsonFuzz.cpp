// Fuzzes settings assets and the other data assets: the first byte picks one of the registered
// concrete data-asset classes, the rest is the text of its "<name>.json" file. Loading must give
// the asset or nullptr with a log line, never a crash, a hang or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/RegisterTypes.h"
#include "engine/core/ScriptableObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceService.h"
#include "fuzz/FuzzRuntime.h"

namespace {

struct Target {
    Target() {
        Fuzz::SilenceLog();
        Pomvale::RegisterAllTypes(types);
        const Engine::TypeInfo& asset = types.Get<Engine::ScriptableObject>();
        for (const Engine::TypeInfo* type : types.Types()) {
            if (type->Is(asset) && type->CanCreateInstance()) assets.push_back(type);
        }
        if (assets.empty()) std::abort();
    }
    Engine::TypeRegistry types;
    Fuzz::Folders folders;
    std::vector<const Engine::TypeInfo*> assets;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;   // built once for the whole run
    if (size == 0) return 0;
    target.folders.Clear();
    const Engine::TypeInfo& type = *target.assets[data[0] % target.assets.size()];
    target.folders.WriteAsset("Resources/FuzzAsset.json",
                              std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const auto runtime = Fuzz::StartRuntime(target.types, target.folders);
    (void)runtime->resources().LoadAsset(type, "FuzzAsset");
    return 0;
}
