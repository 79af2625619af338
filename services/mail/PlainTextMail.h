#pragma once

// Builds the text of a plain-text mail as it goes to the SMTP server: Date, From, To, Subject, Message-ID
// and the MIME headers of a UTF-8 text body sent as 8bit, then the body. Every line ends with CRLF and
// none is longer than 998 octets: a longer body line (a save file as one Base64 line) is cut into lines
// of 76 octets, which a Base64 reader joins back. A subject that is not printable ASCII is sent as RFC 2047
// encoded words; line breaks in it are dropped so it can never start another header.

#include <ctime>
#include <string>
#include <string_view>

namespace HalvernTools {

struct PlainTextMail {
    std::string from;      // plain addresses (see IsPlainMailAddress)
    std::string to;
    std::string subject;   // UTF-8
    std::string body;      // UTF-8, any line ends
};

// `date` is the moment of sending, written in the local time zone; `messageId` is without angle brackets.
[[nodiscard]] std::string ComposePlainTextMail(const PlainTextMail& mail, std::time_t date, std::string_view messageId);

// The value of the Subject header, folded onto continuation lines when encoded.
[[nodiscard]] std::string EncodeMailSubject(std::string_view subject);
// The body with CRLF line ends, ending with CRLF unless empty, long lines cut as described above.
[[nodiscard]] std::string EncodeMailBody(std::string_view body);
// "Thu, 18 Dec 2025 13:07:05 +0100": the local time with its offset from UTC.
[[nodiscard]] std::string FormatMailDate(std::time_t date);
// A new, unique id: random hex digits "@" the sender address's domain.
[[nodiscard]] std::string NewMessageId(std::string_view senderAddress);

// A bare address "local@domain" in printable ASCII, with nothing that could end a header or an SMTP
// command or add a recipient (no spaces, line breaks, angle brackets, commas, quotes).
[[nodiscard]] bool IsPlainMailAddress(std::string_view address);

}  // namespace HalvernTools
