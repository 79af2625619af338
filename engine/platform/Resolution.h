#pragma once

// A screen mode: size in pixels and refresh rate in hertz.

#include <string>

namespace Engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
    // The engine's text form: "1080 x 1920 @ 60Hz".
    [[nodiscard]] std::string ToString() const {
        return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
    }
};

}  // namespace Engine
