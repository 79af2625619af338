#pragma once

// Mail to the developers' mailbox from the device: fixes the recipient, the sender account and the
// subject format, and leaves the SMTP work to Email. The recipient and the account come from the
// settings given to Email::Setup; the subject's product name, device model, time and build description
// come from its title sources. Main thread.

#include <string>

#include "services/mail/EmailSendOperation.h"

namespace HalvernTools {

class EmailToDevs final {
public:
    // Subject GetEmailTitle(title). The result arrives on the main thread: empty when sent, else
    // "Error - can't send a message".
    static EmailSendOperation Send(const std::string& title, const std::string& body);
    // Subject GetTitleFromBody(body), without the decoration of GetEmailTitle.
    static EmailSendOperation Send(const std::string& body);

    // title + " from " + product name + " " + device model + " " + local short time + " build " + build description.
    [[nodiscard]] static std::string GetEmailTitle(const std::string& title);
    // A body under 30 characters whole; else its first 30 characters, cut before the first line feed in them.
    // Characters are counted in UTF-16 units; a pair is never cut in half.
    [[nodiscard]] static std::string GetTitleFromBody(const std::string& body);

    // The configured values (empty when not configured).
    [[nodiscard]] static std::string EmailReceiver();
    [[nodiscard]] static std::string SMTPSenderAddress();
    [[nodiscard]] static std::string SMTPSenderPassword();
};

}  // namespace HalvernTools
