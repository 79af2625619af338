/*
 * Turns a title and body, or a body alone, into a mail to the configured recipient. Each Send
 * takes a copy of the current setup from Email, builds the subject and returns the operation that
 * Email::SendFromSMTPServer starts. Nothing is cached here, so the next call sees a changed setup.
 * The subject is either the title decorated from optional sources with built-in fallbacks, or the
 * start of the body, measured by walking its UTF-8 sequences.
 */
#include "services/mail/EmailToDevs.h"

#include <ctime>
#include <functional>

#include <sys/utsname.h>

#include "services/mail/Email.h"

namespace HalvernTools {
namespace {

constexpr std::size_t shortBodyLength = 30;

std::string DefaultDeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "unknown device";
    return std::string(name.sysname) + " " + name.machine;
}

std::string DefaultLocalShortTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

// Calling an empty std::function throws std::bad_function_call, so a source that was not set is
// replaced by its fallback here.
std::string Ask(const std::function<std::string()>& source, std::string (*fallback)()) {
    return source ? source() : fallback();
}

// The byte length of one UTF-8 sequence starting at `lead` and the UTF-16 units it stands for.
// A byte that starts no valid sequence counts as one byte and one unit.
struct Sequence {
    std::size_t bytes;
    std::size_t units;
};

// `at` must be below text.size(). A sequence cut off by the end of the text, or lacking a
// continuation byte, counts as a single byte, so the caller's walk moves on by at least one byte
// each time.
Sequence NextSequence(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0u && lead < 0xF8u ? 4 : lead >= 0xE0u ? 3 : lead >= 0xC0u ? 2 : 1;
    if (length == 1 || at + length > text.size()) return {1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) return {1, 1};
    }
    // Four-byte sequences encode code points above U+FFFF, which UTF-16 writes as a surrogate
    // pair.
    return {length, length == 4 ? 2u : 1u};
}

}  // namespace

EmailSendOperation EmailToDevs::Send(const std::string& title, const std::string& body) {
    const EmailSettings settings = Email::CurrentSetup().settings;
    return Email::SendFromSMTPServer(settings.EmailReceiver, GetEmailTitle(title), body, settings.SMTPSenderAddress,
                                     settings.SMTPSenderPassword);
}

EmailSendOperation EmailToDevs::Send(const std::string& body) {
    const EmailSettings settings = Email::CurrentSetup().settings;
    return Email::SendFromSMTPServer(settings.EmailReceiver, GetTitleFromBody(body), body, settings.SMTPSenderAddress,
                                     settings.SMTPSenderPassword);
}

std::string EmailToDevs::GetEmailTitle(const std::string& title) {
    const EmailTitleSources sources = Email::CurrentSetup().titleSources;
    return title + " from " + Ask(sources.productName, [] { return std::string("Pomvale"); }) + " " +
           Ask(sources.deviceModel, DefaultDeviceModel) + " " + Ask(sources.localShortTime, DefaultLocalShortTime) +
           " build " + Ask(sources.buildInfo, [] { return std::string(); });
}

std::string EmailToDevs::GetTitleFromBody(const std::string& body) {
    // Find where the first 30 UTF-16 units end; a body that ends first is short and is the title itself.
    std::size_t bytes = 0;
    std::size_t units = 0;
    while (bytes < body.size()) {
        const Sequence next = NextSequence(body, bytes);
        // The check comes before the step so that a pair stays whole: after 29 units a two-unit
        // character would make 31, so the head ends at 29.
        if (units + next.units > shortBodyLength) break;
        bytes += next.bytes;
        units += next.units;
    }
    // Both conditions matter. "Hi\nthere" ends early and is returned whole, line feed included,
    // while a body of exactly 30 units, or one stopped at 29 by a pair, still goes through the
    // line feed cut below.
    if (bytes == body.size() && units < shortBodyLength) return body;
    const std::string head = body.substr(0, bytes);
    const std::size_t lineFeed = head.find('\n');
    return lineFeed == std::string::npos ? head : head.substr(0, lineFeed);
}

std::string EmailToDevs::EmailReceiver() { return Email::CurrentSetup().settings.EmailReceiver; }

std::string EmailToDevs::SMTPSenderAddress() { return Email::CurrentSetup().settings.SMTPSenderAddress; }

std::string EmailToDevs::SMTPSenderPassword() { return Email::CurrentSetup().settings.SMTPSenderPassword; }

}  // namespace HalvernTools
