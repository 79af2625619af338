#pragma once

// Starts scripts/smtp_test_server.py (Debian's aiosmtpd under /usr/bin/python3) for one test: a real
// SMTP server on loopback that requires STARTTLS and AUTH, with a throwaway certificate authority, plus a
// plain server that offers no STARTTLS. Everything lives in the folder it is given; the messages the
// server accepted are read back from there. The server stops with this object, or on its own when the
// test process dies (it watches its standard input).

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace TestSupport {

class SmtpTestServer final {
public:
    struct Message {
        std::string mailFrom;
        std::vector<std::string> rcptTos;
        std::string content;   // exactly as received, after the SMTP dot-unstuffing
    };

    // Throws std::runtime_error when the server does not come up (with its error output). With
    // holdMessages the STARTTLS server takes every message but never answers it.
    SmtpTestServer(std::filesystem::path folder, std::string user, std::string password, bool holdMessages = false);
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    [[nodiscard]] int Port() const noexcept { return port; }             // STARTTLS and AUTH required
    [[nodiscard]] int PlainPort() const noexcept { return plainPort; }   // no STARTTLS offered
    [[nodiscard]] std::filesystem::path CaFile() const { return folder / "ca.pem"; }
    // An authority that signed nothing the server shows.
    [[nodiscard]] std::filesystem::path UntrustedCaFile() const { return folder / "untrusted-ca.pem"; }
    // The accepted messages in arrival order.
    [[nodiscard]] std::vector<Message> Messages() const;
    // How many messages a holding server holds unanswered.
    [[nodiscard]] std::size_t HeldCount() const;

private:
    std::filesystem::path folder;
    pid_t pid = -1;
    int input = -1;   // the server's standard input; closing it stops the server
    int port = 0;
    int plainPort = 0;
};

// A loopback port held for the test's length so that no other server can take it: without Listen()
// a connection to it is refused; with it the connection is taken but never answered.
class ReservedPort final {
public:
    ReservedPort();   // throws std::runtime_error when no port can be had
    ~ReservedPort();
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;

    [[nodiscard]] int Port() const noexcept { return port; }
    void Listen();

private:
    int socketFd = -1;
    int port = 0;
};

}  // namespace TestSupport
