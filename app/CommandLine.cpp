/*
 * Turns the argument list into a CommandLine, or into a one-line error at the first argument that
 * does not fit. Arguments are read left to right, and a repeated option keeps its last value.
 * Rules that join two options are checked after the loop, so the order in which they were typed
 * does not matter.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace Pomvale {
namespace {

bool ParseInt(const std::string& text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: from "12x" from_chars reads 12 and stops at the x, so the
    // text is refused. Empty text and numbers too large for an int fail through ec.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The screenshot is always PNG, so a name that promises another format is refused rather than
// filled with bytes its readers would not expect.
bool HasPngExtension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII. "shot.PNG" passes; a bare ".png" does not, as
    // the filesystem library treats it as a name without an extension.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

}  // namespace

const char* UsageText() {
    return "usage: pomvale [--headless] [--frames N] [--dt SECONDS] [--data-dir DIR] [--screenshot FILE]";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the option's value, so the loop does not read that value as an argument of
        // its own. Gives nullptr when the option is the last argument.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)what;
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string* text = value("frames");
            // A typed negative is refused, so the -1 in options.frames can only mean that --frames
            // was not given.
            if (text == nullptr || !ParseInt(*text, options.frames) || options.frames < 0) {
                return {std::nullopt, "--frames needs a whole number of frames from 0 to " +
                                          std::to_string(std::numeric_limits<int>::max())};
            }
        } else if (arg == "--dt") {
            const std::string* text = value("dt");
            // from_chars also accepts "inf" and "nan". NaN would slip through both range tests,
            // since its comparisons are false, so isfinite is what stops it.
            if (text == nullptr || !ParseFloat(*text, options.dt) || !std::isfinite(options.dt) || options.dt <= 0.0f ||
                options.dt > 10.0f) {
                return {std::nullopt, "--dt needs a number of seconds above 0 and at most 10"};
            }
        } else if (arg == "--data-dir") {
            const std::string* text = value("data-dir");
            if (text == nullptr || text->empty()) return {std::nullopt, "--data-dir needs a folder"};
            options.dataDir = *text;
        } else if (arg == "--screenshot") {
            const std::string* text = value("screenshot");
            if (text == nullptr || text->empty()) return {std::nullopt, "--screenshot needs a file name"};
            if (!HasPngExtension(*text)) {
                return {std::nullopt,
                        "--screenshot writes a PNG image: the file name must end in .png, not '" + *text + "'"};
            }
            options.screenshot = *text;
        } else {
            return {std::nullopt, "unknown argument '" + arg + "'"};
        }
    }
    // Only an explicit 0 is refused; the unset -1 passes and gets its default later.
    if (!options.screenshot.empty() && options.frames == 0) {
        return {std::nullopt, "--screenshot needs at least one frame to draw"};
    }
    return {options, {}};
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. Otherwise the path would be the relative
    // "Pomvale", which moves with the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "Pomvale";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "Pomvale";
    }
    return std::filesystem::current_path() / "PomvaleData";
}

}  // namespace Pomvale
