#pragma once

// The real mail transport: SMTP through libcurl with STARTTLS required, peer and host name verified
// against the system's authorities or the server's CA file, and login with the server's user name.
// Stateless: every send builds its own connection, so sends on several threads share nothing.

#include "engine/mail/IMailTransport.h"

namespace Engine {

class CurlMailTransport final : public IMailTransport {
public:
    CurlMailTransport();   // sets libcurl up for the process once, before any send runs

    [[nodiscard]] MailSendResult Send(const MailServer& server, const MailEnvelope& envelope, std::string_view message,
                                      std::stop_token stop) override;
};

}  // namespace Engine
