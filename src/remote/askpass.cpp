// tessarine-askpass: the program ssh runs (SSH_ASKPASS) when it needs a passphrase, a password or
// an answer about a host key. It hands ssh's question to the running application over the
// private socket named in TESSARINE_ASKPASS_SOCKET, with the token of the connection that asks
// (TESSARINE_ASKPASS_TOKEN), and prints the answer the user typed there for ssh to read. It
// keeps nothing: the answer lives in its memory only until it is written.
//
// Exit status 0 with the answer on standard output; 1 when the question was cancelled or the
// application cannot be reached, which ssh takes as no answer.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

const char *variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char **argv)
{
    const char *socketPath = variable("TESSARINE_ASKPASS_SOCKET");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!*socketPath || std::strlen(socketPath) >= sizeof address.sun_path)
        return 1;
    std::strcpy(address.sun_path, socketPath);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return 1;

    // Its length, then the token, ssh's hint ("confirm" for a yes-or-no question, "none" for a
    // notice) and the question, each on its own line but the question, which runs to the end.
    std::string request = variable("TESSARINE_ASKPASS_TOKEN");
    request += '\n';
    request += variable("SSH_ASKPASS_PROMPT");
    request += '\n';
    if (argc > 1)
        request += argv[1];
    request.insert(0, std::to_string(request.size()) + '\n');
    if (!writeAll(fd, request.data(), request.size()))
        return 1;

    // "1" and the answer, or "0".
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        reply.append(buffer, size_t(got));
    }
    ::close(fd);
    explicit_bzero(buffer, sizeof buffer);
    int status = 1;
    if (!reply.empty() && reply[0] == '1') {
        reply += '\n';
        status = writeAll(STDOUT_FILENO, reply.data() + 1, reply.size() - 1) ? 0 : 1;
    }
    explicit_bzero(reply.data(), reply.size());
    return status;
}
