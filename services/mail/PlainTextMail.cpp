/*
 * Writes a mail as one string: headers, a blank line, then the body. The caller passes in the date
 * and the message id, and must have checked the addresses with IsPlainMailAddress, since they are
 * copied into the headers unchanged. Subject and body go through their own encoders, which both
 * use CutLength to split long text without breaking a valid UTF-8 character.
 */
#include "services/mail/PlainTextMail.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/io/Base64.h"

namespace HalvernTools {
namespace {

constexpr std::size_t maxLineLength = 998;
// A multiple of four, so a long Base64 line is cut between its four-character groups.
constexpr std::size_t cutLineLength = 76;
// 39 bytes make 52 Base64 characters: an encoded word of 64, a header line under 78.
constexpr std::size_t encodedWordBytes = 39;
constexpr std::string_view crlf = "\r\n";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The length of the longest prefix of `text` not over `limit` bytes that does not end inside a UTF-8
// sequence; bytes that are no valid UTF-8 are cut anywhere rather than never.
std::size_t CutLength(std::string_view text, std::size_t limit) {
    // From here on text[cut] is in range, because `limit` is below the size. It is the first byte
    // of the next piece: if a two-byte character fills positions 38 and 39, a limit of 39 moves
    // back to 38 and the character goes whole into the next piece.
    if (text.size() <= limit) return text.size();
    std::size_t cut = limit;
    while (cut > 0 && IsContinuationByte(text[cut])) --cut;
    // Reaching zero means there were only continuation bytes. Returning 0 would keep the callers'
    // loops from advancing.
    return cut == 0 ? limit : cut;
}

std::string Base64(std::string_view bytes) {
    return Engine::Base64::Encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool IsPrintableAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7f;
}

void AppendBodyLine(std::string& out, std::string_view line) {
    if (line.size() <= maxLineLength) {
        out.append(line);
        out.append(crlf);
        return;
    }
    // A line of 1000 ASCII bytes becomes 13 lines of 76 and one of 12.
    while (!line.empty()) {
        const std::size_t length = CutLength(line, cutLineLength);
        out.append(line.substr(0, length));
        out.append(crlf);
        line.remove_prefix(length);
    }
}

}  // namespace

std::string EncodeMailSubject(std::string_view subject) {
    std::string text;
    text.reserve(subject.size());
    for (const char c : subject) {
        // Line breaks go first, so the length check and the encoding below both work on the
        // cleaned text.
        if (c != '\r' && c != '\n') text += c;
    }
    // "=?" in a plain subject would read as the start of an encoded word, so such a subject is encoded too.
    const bool plain = text.size() <= maxLineLength - std::string_view("Subject: ").size() &&
                       std::all_of(text.begin(), text.end(), IsPrintableAscii) && text.find("=?") == std::string::npos;
    if (plain) return text;
    std::string out;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t length = CutLength(rest, encodedWordBytes);
        // CRLF and a space continue the header on the next line. Readers drop the white space
        // between neighbouring encoded words, so the pieces join without a gap.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(rest.substr(0, length)) + "?=";
        rest.remove_prefix(length);
    }
    return out;
}

std::string EncodeMailBody(std::string_view body) {
    std::string out;
    // Cutting adds 2 bytes per 76, which the extra 1/32 covers. Many short lines ending in a bare
    // line feed can need more, and then the string simply grows.
    out.reserve(body.size() + body.size() / 32 + 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n') continue;
        AppendBodyLine(out, body.substr(start, i - start));
        // CRLF is one line end; without this skip each would add an empty line. A lone CR or LF
        // also ends a line.
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Adds a last line that has no line end. A body that ends with one leaves `start` at its size,
    // so no empty line is added.
    if (start < body.size()) AppendBodyLine(out, body.substr(start));
    return out;
}

std::string FormatMailDate(std::time_t date) {
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&date, &local);
    // Names are written by hand: strftime's %a and %b follow the process locale, mail headers must not.
    const long offsetMinutes = local.tm_gmtoff / 60;
    // The sign is printed on its own, so hours and minutes must both be positive: -210 minutes
    // gives "-0330".
    const long absoluteOffset = std::labs(offsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday % 7],
                  local.tm_mday, months[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, offsetMinutes < 0 ? '-' : '+', absoluteOffset / 60, absoluteOffset % 60);
    return text;
}

std::string NewMessageId(std::string_view senderAddress) {
    std::random_device device;
    // Four 32-bit numbers of eight hex digits each, plus the terminating zero.
    char digits[33];
    std::snprintf(digits, sizeof digits, "%08x%08x%08x%08x", device(), device(), device(), device());
    const std::size_t at = senderAddress.rfind('@');
    const std::string_view domain = at == std::string_view::npos ? std::string_view() : senderAddress.substr(at + 1);
    // An address that fails the check gives "localhost", which keeps its text out of the header.
    return std::string(digits) + "@" + std::string(IsPlainMailAddress(senderAddress) ? domain : "localhost");
}

bool IsPlainMailAddress(std::string_view address) {
    constexpr std::string_view forbidden = "()<>[]\\,;:\"";
    if (address.empty() || address.size() > 254) return false;
    const bool printable = std::all_of(address.begin(), address.end(), [&](char c) {
        return IsPrintableAscii(c) && c != ' ' && forbidden.find(c) == std::string_view::npos;
    });
    const std::size_t at = address.find('@');
    // Needs exactly one "@" with text on both sides: "@host", "dev@" and "a@b@c" fail. The domain
    // needs no dot, so "dev@localhost" passes.
    return printable && at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string_view::npos;
}

std::string ComposePlainTextMail(const PlainTextMail& mail, std::time_t date, std::string_view messageId) {
    std::string out;
    out += "Date: " + FormatMailDate(date) + "\r\n";
    out += "From: " + mail.from + "\r\n";
    out += "To: " + mail.to + "\r\n";
    out += "Subject: " + EncodeMailSubject(mail.subject) + "\r\n";
    out += "Message-ID: <" + std::string(messageId) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n";
    // The empty line ends the headers; whatever follows it is read as the body.
    out += "\r\n";
    out += EncodeMailBody(mail.body);
    return out;
}

}  // namespace HalvernTools
