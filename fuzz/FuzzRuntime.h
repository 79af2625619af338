#pragma once

// A headless engine for one fuzz input: the registry is built once for the whole run, every input
// gets a fresh runtime over emptied data and assets folders, so one input never sees what an
// earlier one left behind. Log lines are swallowed: malformed input is expected to be logged.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/reflect/Fwd.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"

namespace Fuzz {

class Folders {
public:
    Folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pomvale-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "assets" / "Resources");
    }
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    // Empties both folders between inputs.
    void Clear() const {
        for (const char* sub : {"data", "assets/Resources"}) {
            for (const auto& entry : std::filesystem::directory_iterator(root / sub))
                std::filesystem::remove_all(entry.path());
        }
    }
    void WriteAsset(const std::string& relativePath, std::string_view text) const {
        std::ofstream out(root / "assets" / relativePath, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    [[nodiscard]] std::filesystem::path data() const { return root / "data"; }
    [[nodiscard]] std::filesystem::path assets() const { return root / "assets"; }

private:
    std::filesystem::path root;
};

inline void SilenceLog() {
    Engine::Log::Subscribe([](const Engine::LogEntry&) {}, true);
}

inline std::unique_ptr<Engine::Runtime> StartRuntime(Engine::TypeRegistry& types, const Folders& folders) {
    Engine::RuntimeOptions options;
    options.dataDir = folders.data();
    options.assetsDir = folders.assets();
    options.headless = true;
    options.randomSeed = 1;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.types = &types;
    return std::make_unique<Engine::Runtime>(std::move(options));
}

}  // namespace Fuzz
