#pragma once

// The desktop's URL opener: every link is logged by its scheme and host only ("Application: open
// URL https://example.com"), since the rest of a link may carry what must not reach the log (a
// mailto link's receiver and body, a query's tokens). Only in the windowed game is it also handed
// to the desktop's own opener (xdg-open), as one argument of a program started directly, never
// through a shell; a text that does not start with a scheme ("name:") is not handed over.

#include <string>

#include "engine/platform/devices/IUrlOpener.h"

namespace Engine {

class DesktopUrlOpener final : public IUrlOpener {
public:
    explicit DesktopUrlOpener(bool handToDesktop) noexcept : launch(handToDesktop) {}

    void OpenURL(const std::string& url) override;

    // Whether the text starts with a URL scheme and holds no control characters.
    [[nodiscard]] static bool CanHandOver(const std::string& url) noexcept;
    // What the log shows of a link: "scheme:" and, when the link names one after "//", its host
    // without user information or port ("https://example.com"); "(not a URL)" without a scheme.
    [[nodiscard]] static std::string SchemeAndHost(const std::string& url);

private:
    bool launch;
};

}  // namespace Engine
