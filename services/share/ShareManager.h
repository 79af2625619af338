#pragma once

// Sharing a text through the platform's share sheet (the runtime's share plugin), and the same
// exchange through the emulated share dialog. Main thread only; answers arrive on it.

#include <functional>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"

namespace HalvernTools {

class ShareManager final {
public:
    using Response = std::function<void(bool)>;

    // Shares text; a title that is neither none nor empty becomes the request's title and subject.
    // onResponse, when given, hears true when the text was shared or the outcome is unknown, false
    // only when it was not shared.
    static void Share(const std::string& text, const std::optional<std::string>& title, Response onResponse);
    static void Share(const std::string& text, const std::optional<std::string>& title) { Share(text, title, {}); }
    static void Share(const std::string& text) { Share(text, std::nullopt, {}); }
    static void Share(const std::string& text, Response onResponse) {
        Share(text, std::nullopt, std::move(onResponse));
    }

    // Opens the emulated share dialog ("ShareNativeWindow") and, when given, calls onResponse with
    // its answer once it has closed.
    static Engine::Task<void> ShowEmulation(std::string text, std::string title, Response onResponse);
};

}  // namespace HalvernTools
