#include "engine/platform/devices/DesktopUrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"

namespace Engine {
namespace {

bool IsAsciiLetter(unsigned char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

// Starts the desktop opener detached: the middle child exits at once, so the opener is never
// left as a zombie of the game and the game never waits for it.
void Launch(const std::string& url) {
    const pid_t middle = ::fork();
    if (middle < 0) {
        Log::Warning("Application: cannot start the desktop's URL opener");
        return;
    }
    if (middle == 0) {
        if (::fork() == 0) {
            char program[] = "xdg-open";
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};   // execvp's signature
            ::execvp(program, argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool DesktopUrlOpener::CanHandOver(const std::string& url) noexcept {
    // scheme = letter *(letter / digit / "+" / "-" / ".") ":"
    std::size_t i = 0;
    if (url.empty() || !IsAsciiLetter(static_cast<unsigned char>(url[0]))) return false;
    for (i = 1; i < url.size() && url[i] != ':'; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    if (i >= url.size()) return false;
    for (const char raw : url) {
        const auto c = static_cast<unsigned char>(raw);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

void DesktopUrlOpener::OpenURL(const std::string& url) {
    Log::Info("Application: open URL %s", url.c_str());
    if (!launch) return;
    if (!CanHandOver(url)) {
        Log::Warning("Application: not a URL, not handed to the desktop: %s", url.c_str());
        return;
    }
    Launch(url);
}

}  // namespace Engine
