#include "engine/mail/CurlMailTransport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Engine {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, SlistDeleter>;

// The message being uploaded; libcurl pulls it piece by piece.
struct Upload {
    std::string_view text;
    std::size_t offset = 0;
};

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t length = std::min(room, upload->text.size() - upload->offset);
    std::memcpy(buffer, upload->text.data() + upload->offset, length);
    upload->offset += length;
    return length;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

// The sockets one send has open. libcurl looks at the cancel check only between waits of up to a
// second, and then still says goodbye to the server; cutting the sockets makes every wait end at
// once. Sockets are cut (shut down) but only libcurl closes them, under the same lock, so a cut
// never reaches a number that has been reused.
class SendSockets final {
public:
    curl_socket_t Open(const curl_sockaddr& address) {
        std::lock_guard lock(mutex);
        const curl_socket_t socket = ::socket(address.family, address.socktype | SOCK_CLOEXEC, address.protocol);
        if (socket == CURL_SOCKET_BAD) return socket;
        open.push_back(socket);
        if (cut) ::shutdown(socket, SHUT_RDWR);
        return socket;
    }
    int Close(curl_socket_t socket) {
        std::lock_guard lock(mutex);
        std::erase(open, socket);
        return ::close(socket);
    }
    void Cut() {
        std::lock_guard lock(mutex);
        cut = true;
        for (const curl_socket_t socket : open) ::shutdown(socket, SHUT_RDWR);
    }

private:
    std::mutex mutex;
    std::vector<curl_socket_t> open;
    bool cut = false;
};

curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    return static_cast<SendSockets*>(user)->Open(*address);
}

int CloseSocket(void* user, curl_socket_t socket) { return static_cast<SendSockets*>(user)->Close(socket); }

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The host goes into a URL, so only a plain host name, an IPv4 address or an IPv6 address may pass:
// anything else could change which server or which protocol the URL names.
std::string UrlHost(const std::string& host) {
    if (host.empty()) return {};
    if (std::all_of(host.begin(), host.end(), IsHostChar)) return host;
    const bool isIpv6 =
        host.find(':') != std::string::npos && std::all_of(host.begin(), host.end(), [](char c) {
            return c == ':' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.';
        });
    return isIpv6 ? "[" + host + "]" : std::string();
}

// Envelope addresses go into SMTP commands: no line breaks, spaces or angle brackets.
bool IsEnvelopeAddress(const std::string& address) {
    return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f || c == '<' || c == '>';
    });
}

MailSendResult Failure(std::string error) { return {false, false, std::move(error)}; }

std::string DescribeError(CURL* handle, CURLcode code, const char* details) {
    std::string text = "curl error " + std::to_string(static_cast<int>(code)) + ": " + curl_easy_strerror(code);
    if (details[0] != '\0') text += std::string(" (") + details + ")";
    long response = 0;
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response) == CURLE_OK && response != 0) {
        text += ", SMTP response " + std::to_string(response);
    }
    return text;
}

}  // namespace

CurlMailTransport::CurlMailTransport() {
    // curl_global_init is not safe to race with itself or with running transfers: once, before any send.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

MailSendResult CurlMailTransport::Send(const MailServer& server, const MailEnvelope& envelope, std::string_view message,
                                       std::stop_token stop) {
    if (stop.stop_requested()) return {false, true, "cancelled"};
    const std::string host = UrlHost(server.host);
    if (host.empty()) return Failure("the SMTP server host is not a valid host name");
    if (server.port < 1 || server.port > 65535) return Failure("the SMTP server port is out of range");
    if (!IsEnvelopeAddress(envelope.from) || !IsEnvelopeAddress(envelope.to)) {
        return Failure("an envelope address is not a plain mail address");
    }

    // Outlives the handle, whose cleanup may still close a socket.
    SendSockets sockets;
    CurlHandle handle(curl_easy_init());
    if (!handle) return Failure("curl_easy_init failed");
    CURL* curl = handle.get();

    const std::string url = "smtp://" + host + ":" + std::to_string(server.port);
    const std::string from = "<" + envelope.from + ">";
    CurlList recipients(curl_slist_append(nullptr, ("<" + envelope.to + ">").c_str()));
    if (!recipients) return Failure("out of memory");
    Upload upload{message, 0};
    char details[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_SMTP));
#endif
    // STARTTLS or nothing: a server that does not offer it fails the send instead of getting the password.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, server.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, server.userName.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(server.timeout.count()));
    // Sends run on worker threads: no signals for timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, details);
    // The connection is closed as the transfer ends, while the cancel check and the limits above
    // still apply, and the server's replies (the one to QUIT as well) are waited for no longer than
    // the whole exchange may take. Left to the handle's cleanup, the closing would wait up to two
    // minutes for a server that has stopped answering, beyond cancelling.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    const auto responseSeconds = std::max<long long>(1, (server.timeout.count() + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(responseSeconds));
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &sockets);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &sockets);

    const std::stop_callback cutOnCancel(stop, [&sockets] { sockets.Cut(); });
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) return {true, false, {}};
    // A cancel ends the transfer by the cancel check or through its cut sockets, whichever is first.
    if (stop.stop_requested()) return {false, true, "cancelled"};
    return Failure(DescribeError(curl, code, details));
}

}  // namespace Engine
