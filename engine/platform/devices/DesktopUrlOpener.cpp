#include "engine/platform/devices/DesktopUrlOpener.h"

#include <algorithm>
#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"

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

// The length of the scheme the text starts with (before its ":"), or 0 when it starts with none:
// scheme = letter *(letter / digit / "+" / "-" / ".") ":".
std::size_t SchemeLength(const std::string& url) noexcept {
    if (url.empty() || !IsAsciiLetter(static_cast<unsigned char>(url[0]))) return 0;
    std::size_t i = 1;
    for (; i < url.size() && url[i] != ':'; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return i < url.size() ? i : 0;
}

}  // namespace

bool DesktopUrlOpener::CanHandOver(const std::string& url) noexcept {
    if (SchemeLength(url) == 0) return false;
    for (const char raw : url) {
        const auto c = static_cast<unsigned char>(raw);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::string DesktopUrlOpener::SchemeAndHost(const std::string& url) {
    const std::size_t schemeLength = SchemeLength(url);
    if (schemeLength == 0) return "(not a URL)";
    std::string shown = url.substr(0, schemeLength + 1);
    if (url.compare(schemeLength + 1, 2, "//") != 0) return shown;
    const std::size_t authorityStart = schemeLength + 3;
    const std::size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string host = url.substr(authorityStart, authorityEnd - authorityStart);
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    // A port follows the last ":" after an IPv6 address's closing "]", or the only ":" otherwise.
    const std::size_t closing = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos && (closing == std::string::npos ? host.find(':') == colon : colon > closing)) {
        host.erase(colon);
    }
    for (char& c : host) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return shown + "//" + host;
}

void DesktopUrlOpener::OpenURL(const std::string& url) {
    Log::Info("Application: open URL %s", SchemeAndHost(url).c_str());
    if (!launch) return;
    if (!CanHandOver(url)) {
        Log::Warning("Application: not a URL (or one with control characters), not handed to the desktop");
        return;
    }
    Launch(url);
}

}  // namespace Engine
