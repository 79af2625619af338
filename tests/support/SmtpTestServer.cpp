/*
 * Runs the Python mail server as a child process and reads back what it stored; a second class
 * holds a loopback port of its own. The server's constructor connects the child's stdin and stdout
 * to pipes, spawns it and blocks until it prints a READY line with two ports. Mail does not come
 * back through the pipe: Messages and HeldCount look at the folder on disk at each call. The stdin
 * pipe stays open as long as the object; the destructor closes it, waits for the child to exit and
 * falls back on SIGKILL.
 */
#include "support/SmtpTestServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PomvaleBuildPaths.h"

extern char** environ;

namespace TestSupport {
namespace {

constexpr const char* python = "/usr/bin/python3";
constexpr auto startLimit = std::chrono::seconds(20);

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the server's first line from `fd`, waiting at most until `deadline`.
std::string ReadFirstLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    // The deadline covers the whole line, not each read, so output in small pieces cannot extend
    // the wait. On timeout, error or end of file the partial text is returned.
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

bool WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs. A negative result, such as no such child, also
        // counts as gone. After true the pid must not be signalled, since the system may reuse it.
        if (done == pid || done < 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

SmtpTestServer::SmtpTestServer(std::filesystem::path where, std::string user, std::string password, bool holdMessages)
    : folder(std::move(where)) {
    std::filesystem::create_directories(folder);
    int toServer[2];
    int fromServer[2];
    // Close-on-exec keeps the parent's pipe ends out of the child: if it inherited the write end
    // of its own stdin, it would never see end of file there. The dup2 copies on 0 and 1 stay
    // open.
    if (pipe2(toServer, O_CLOEXEC) != 0) throw std::runtime_error("SmtpTestServer: pipe failed");
    if (pipe2(fromServer, O_CLOEXEC) != 0) {
        close(toServer[0]);
        close(toServer[1]);
        throw std::runtime_error("SmtpTestServer: pipe failed");
    }
    const std::string errors = (folder / "server-errors.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    const std::string script = POMVALE_SMTP_TEST_SERVER;
    const std::string dir = folder.string();
    std::vector<std::string> args = {python, script, "--dir", dir, "--user", user, "--password", password};
    if (holdMessages) args.emplace_back("--hold");
    std::vector<char*> argv;
    // argv points into the strings in args, so every argument must be added before this loop.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, python, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copies of the child's ends closed, a child that exits early ends the read
    // at once instead of at the 20-second limit.
    close(toServer[0]);
    close(fromServer[1]);
    input = toServer[1];
    if (spawned != 0) {
        close(fromServer[0]);
        close(input);
        pid = -1;
        throw std::runtime_error("SmtpTestServer: cannot start " + std::string(python));
    }

    const std::string line = ReadFirstLine(fromServer[0], std::chrono::steady_clock::now() + startLimit);
    close(fromServer[0]);
    // "READY 2525 2526" sets port to 2525 and plainPort to 2526; a line with one number counts as
    // a failed start.
    if (std::sscanf(line.c_str(), "READY %d %d", &port, &plainPort) != 2) {
        // The destructor does not run when the constructor throws, so the child is stopped and
        // reaped here, before its error file is read for the message.
        close(input);
        input = -1;
        if (!WaitForExit(pid, std::chrono::seconds(2))) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        throw std::runtime_error("SmtpTestServer: the server did not start: " + line + "\n" + ReadWhole(errors));
    }
}

SmtpTestServer::~SmtpTestServer() {
    if (input >= 0) close(input);
    if (pid > 0 && !WaitForExit(pid, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::vector<SmtpTestServer::Message> SmtpTestServer::Messages() const {
    std::vector<std::pair<int, std::filesystem::path>> numbered;
    std::error_code error;
    // A missing folder sets error and gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "messages", error)) {
        if (entry.path().extension() != ".json") continue;
        numbered.emplace_back(std::stoi(entry.path().stem().string()), entry.path());
    }
    // Sorts by number, so 2.json comes before 10.json; as text they would be the other way round.
    std::sort(numbered.begin(), numbered.end());
    std::vector<Message> messages;
    for (const auto& [number, meta] : numbered) {
        // Parses without exceptions: malformed JSON leaves sender and recipients empty, and the
        // message is still listed.
        const auto envelope = nlohmann::json::parse(ReadWhole(meta), nullptr, false);
        Message message;
        if (envelope.is_object()) {
            message.mailFrom = envelope.value("mailFrom", "");
            message.rcptTos = envelope.value("rcptTos", std::vector<std::string>());
        }
        message.content = ReadWhole(folder / "messages" / (std::to_string(number) + ".eml"));
        messages.push_back(std::move(message));
    }
    return messages;
}

std::size_t SmtpTestServer::HeldCount() const {
    std::error_code error;
    std::size_t count = 0;
    for (auto entry = std::filesystem::directory_iterator(folder / "held", error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        ++count;
    }
    return count;
}

ReservedPort::ReservedPort() {
    socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, so the system picks a free port and getsockname reads
    // back which one.
    if (socketFd < 0 || bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socketFd >= 0) close(socketFd);
        throw std::runtime_error("ReservedPort: cannot bind a loopback port");
    }
    port = ntohs(address.sin_port);
}

ReservedPort::~ReservedPort() { close(socketFd); }

// Until this call the port is taken but connections to it are refused; afterwards the system
// completes them into the backlog, though nothing here accepts them.
void ReservedPort::Listen() {
    if (listen(socketFd, 4) != 0) throw std::runtime_error("ReservedPort: listen failed");
}

}  // namespace TestSupport
