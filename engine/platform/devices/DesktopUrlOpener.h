#pragma once

// The desktop's URL opener: every link is logged ("Application: open URL <link>"). Only in the
// windowed game is it also handed to the desktop's own opener (xdg-open), as one argument of a
// program started directly, never through a shell; a text that does not start with a scheme
// ("name:") is not handed over.

#include <string>

#include "engine/platform/devices/IUrlOpener.h"

namespace Engine {

class DesktopUrlOpener final : public IUrlOpener {
public:
    explicit DesktopUrlOpener(bool handToDesktop) noexcept : launch(handToDesktop) {}

    void OpenURL(const std::string& url) override;

    // Whether the text starts with a URL scheme and holds no control characters.
    [[nodiscard]] static bool CanHandOver(const std::string& url) noexcept;

private:
    bool launch;
};

}  // namespace Engine
