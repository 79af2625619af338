// Fuzzes the balance text import (a balance file or a pasted text): any text must be applied
// record by record or stop with a log line at the first record it cannot read, never a crash, a
// hang or undefined behaviour. A text that this program exported after an import must import
// again to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/EngineTypes.h"
#include "foundation/BalanceSettings.h"
#include "foundation/ConfigExportImport.h"
#include "foundation/FoundationTypes.h"
#include "fuzz/FuzzRuntime.h"

namespace {

using HalvernTools::BalanceSettings;
using HalvernTools::BalanceSettingsBase;
using HalvernTools::ConfigExportImport;

enum class Kind { small = 0, large = 5 };

struct Step {
    int count = 1;
    float delay = 0.5f;
};

class PriceConfig final : public BalanceSettings<PriceConfig> {
public:
    int basePrice = 10;
    double growth = 1.15;
    float speed = 2.5f;
    bool enabled = true;
    std::string title = "tree";
    Kind kind = Kind::small;
    std::vector<float> levels{0.1f, 0.2f};
    std::vector<Step> steps{Step{}, Step{2, 1.0f}};
    Engine::Handle<Engine::GameObject> target;
};

class TimingConfig final : public BalanceSettings<TimingConfig> {
public:
    std::int64_t ticks = 5;
    std::vector<std::string> names{"a", "b"};
};

struct Target {
    Target() {
        Fuzz::SilenceLog();
        Engine::RegisterEngineTypes(types);
        HalvernTools::RegisterFoundationTypes(types);
        types.Enum<Kind>("Fuzz.Kind", {{"small", Kind::small}, {"large", Kind::large}});
        types.Struct<Step>("Fuzz.Step").Field(HT_MEMBER(Step, count)).Field(HT_MEMBER(Step, delay));
        types.Class<PriceConfig, BalanceSettingsBase>("Fuzz.PriceConfig")
            .Field(HT_MEMBER(PriceConfig, basePrice))
            .Field(HT_MEMBER(PriceConfig, growth))
            .Field(HT_MEMBER(PriceConfig, speed))
            .Field(HT_MEMBER(PriceConfig, enabled))
            .Field(HT_MEMBER(PriceConfig, title))
            .Field(HT_MEMBER(PriceConfig, kind))
            .Field(HT_MEMBER(PriceConfig, levels))
            .Field(HT_MEMBER(PriceConfig, steps))
            .Field(HT_MEMBER(PriceConfig, target));
        types.Class<TimingConfig, BalanceSettingsBase>("Fuzz.TimingConfig")
            .Field(HT_MEMBER(TimingConfig, ticks))
            .Field(HT_MEMBER(TimingConfig, names));
        types.Finalize();
    }
    Engine::TypeRegistry types;
    Fuzz::Folders folders;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;   // built once for the whole run
    target.folders.Clear();
    const auto runtime = Fuzz::StartRuntime(target.types, target.folders);
    Engine::GameObject::Create("Prices").AddComponent<PriceConfig>();
    Engine::GameObject::Create("Timing").AddComponent<TimingConfig>();

    ConfigExportImport::Import(std::string_view(reinterpret_cast<const char*>(data), size));
    // What the configs now hold must survive its own text unchanged.
    const std::string exported = ConfigExportImport::Export();
    ConfigExportImport::Import(exported);
    if (ConfigExportImport::Export() != exported) std::abort();
    return 0;
}
