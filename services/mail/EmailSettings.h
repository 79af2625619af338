#pragma once

// The developer mail's runtime configuration: the SMTP server, the sender account and the developers'
// mailbox. None of it is built into the program: it is read from the user's config folder
// ($XDG_CONFIG_HOME/Pomvale/mail.json) and from POMVALE_MAIL_* environment variables, which win.
// The host, the addresses and above all the password are never logged; errors name keys, not values.
//
// mail.json: {"host": "...", "port": 587, "from": "...", "password": "...", "to": "...", "caFile": "..."}
// Environment: POMVALE_MAIL_HOST, POMVALE_MAIL_PORT, POMVALE_MAIL_FROM (or POMVALE_MAIL_USER: the sender
// address is also the login name), POMVALE_MAIL_PASSWORD, POMVALE_MAIL_TO, POMVALE_MAIL_CAFILE.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace HalvernTools {

struct EmailSettings {
    // Reads one environment variable; absent and empty both read as std::nullopt.
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

    std::string host;                 // the SMTP server
    int port = 587;                   // STARTTLS is required on it
    std::string caFile;               // trusted authorities for a private server; empty: the system's
    std::string EmailReceiver;        // the developers' mailbox, the one recipient
    std::string SMTPSenderAddress;    // the From address and the login name
    std::string SMTPSenderPassword;   // the sender mailbox's application password
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds timeout{60000};

    // The names ("host", "to", "from", "password") of the values a send needs that are empty.
    [[nodiscard]] std::vector<std::string> MissingValues() const;

    // The file's values when it exists, then the environment's over them; a bad value is logged by its
    // key and leaves the value before it in place.
    [[nodiscard]] static EmailSettings Load(const std::filesystem::path& file, const EnvironmentReader& environment);
    // Load(DefaultFilePath(), ProcessEnvironment).
    [[nodiscard]] static EmailSettings Load();

    // $XDG_CONFIG_HOME/Pomvale/mail.json, else $HOME/.config/Pomvale/mail.json; empty when neither is set.
    [[nodiscard]] static std::filesystem::path DefaultFilePath(const EnvironmentReader& environment);
    [[nodiscard]] static std::optional<std::string> ProcessEnvironment(const char* name);
};

}  // namespace HalvernTools
