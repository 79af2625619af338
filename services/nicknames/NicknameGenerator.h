#pragma once

// Playful player nicknames, picked at random or stably from a numeric id (the same id always
// shows the same name). The module ships its own list; a packaged settings asset may replace it.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class NicknameGenerator final : public SettingsScriptable<NicknameGenerator> {
public:
    // Starts with the shipped list: 473 entries, 426 distinct (some occur twice, doubling their
    // chance in a random pick).
    NicknameGenerator();

    std::vector<std::string> options;

    // A uniformly random entry, from the engine's global generator; empty for an empty list.
    [[nodiscard]] static std::string GetRandomNickname();
    // The entry at |low 32 bits of id, as a signed int| modulo the count (the absolute value taken
    // in 64 bits, so the most negative int works too); empty for an empty list.
    [[nodiscard]] static std::string GetNickname(std::int64_t id);
};

}  // namespace HalvernTools
