#pragma once

// The mail facility: hands one finished message to an SMTP server.
//
// A transport is a pipe, not a mail composer: the caller gives it the server, the envelope and the complete
// message text (headers and body, CRLF line ends); the transport connects, switches to TLS with STARTTLS
// (never a plain fallback), verifies the server's certificate and host name, logs in and delivers. Sends
// block, so callers run them off the main thread; one transport may serve several sends at once, and a send
// may be cancelled through its stop token. A transport never throws and never logs: it returns what went
// wrong, and the caller decides what reaches the log (server names and credentials must not).

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

namespace Engine {

// Where and how to reach the SMTP server. The user name and password are secrets: never log them.
struct MailServer {
    std::string host;                 // a host name or an IP address, nothing else
    int port = 587;
    std::string userName;
    std::string password;
    std::string caFile;               // PEM file of trusted authorities; empty: the system's own
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds timeout{60000};   // the whole exchange
};

// The SMTP envelope: one sender, one recipient (plain addresses, no display names).
struct MailEnvelope {
    std::string from;
    std::string to;
};

struct MailSendResult {
    bool sent = false;
    bool cancelled = false;   // the stop token asked the send to stop before the server took the message
    std::string error;        // what went wrong, empty when sent; may name the server host
};

class IMailTransport {
public:
    virtual ~IMailTransport() = default;
    // Blocks until the server accepted or refused the message, the send failed or it was cancelled.
    // Safe to call from any thread, several calls at once.
    [[nodiscard]] virtual MailSendResult Send(const MailServer& server, const MailEnvelope& envelope,
                                              std::string_view message, std::stop_token stop) = 0;
};

}  // namespace Engine
