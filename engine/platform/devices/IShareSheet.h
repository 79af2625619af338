#pragma once

// The native share sheet: the player passes a text on to another app. A request carries the text
// and, optionally, a title and a subject; the sheet answers once with what became of it.
// Answers arrive on the main thread.

#include <functional>
#include <optional>
#include <string>

namespace Engine {

enum class ShareResult { Shared = 0, NotShared = 1, Unknown = 2 };

struct ShareRequest {
    std::string text;
    std::optional<std::string> title;     // none: the sheet shows no title
    std::optional<std::string> subject;   // none: no subject (used by mail apps)
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // Shows the sheet; onResult (may be empty) is called once with the outcome.
    virtual void Share(ShareRequest request, std::function<void(ShareResult)> onResult) = 0;
};

[[nodiscard]] const char* ShareResultName(ShareResult result) noexcept;

}  // namespace Engine
