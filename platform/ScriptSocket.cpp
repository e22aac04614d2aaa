/*
 * Serves text commands over a Unix stream socket, polled from the program's own loop. Open checks
 * the folder, clears away a dead socket, then binds and listens. Poll accepts clients, gathers
 * each one's bytes in its pending buffer and hands complete lines to the handler, sending the
 * reply at once. A client that fails is marked by a descriptor of -1 and leaves the list only at
 * the end of the round.
 */
#include "platform/ScriptSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kFolderName = "corvantis";
constexpr const char* kSocketName = "script.sock";

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// The folder must be the user's own real folder, closed to everyone else.
bool PrivateFolder(const std::string& folder, std::string& error) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = Reason("cannot make the script folder");
    return false;
  }
  // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
  // test below even when it leads to a real folder.
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    error = Reason("cannot examine the script folder");
    return false;
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
    error = "the script folder " + folder + " is not a private folder of this user";
    return false;
  }
  return true;
}

// Whether a program answers at the socket path.
bool SomeoneListens(const sockaddr_un& address) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  // A socket file that has outlived its listener refuses the connection, which is how Open tells a
  // leftover from a running copy.
  const bool listens = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return listens;
}

}  // namespace

ScriptSocket::~ScriptSocket() { Close(); }

std::string ScriptSocket::DefaultPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime != '/') return std::string();
  return std::string(runtime) + "/" + kFolderName + "/" + kSocketName;
}

bool ScriptSocket::Open(const std::string& path, std::string& error) {
  Close();
  const std::size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos) {
    error = "no runtime folder for the script socket";
    return false;
  }
  if (!PrivateFolder(path.substr(0, slash), error)) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating zero must fit too, hence >=: Linux has 108 bytes here, so the longest path is
  // 107.
  if (path.size() >= sizeof address.sun_path) {
    error = "the script socket's path is too long";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) {
      error = path + " is not a socket; left alone";
      return false;
    }
    if (SomeoneListens(address)) {
      error = "another copy of the program listens at " + path;
      return false;
    }
    // bind fails on a name that exists, even when nobody listens there, so the leftover goes
    // first.
    unlink(path.c_str());
  }
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) {
    error = Reason("cannot make the script socket");
    return false;
  }
  // Made with no access for others from the start, then opened to the user alone.
  const mode_t kept = umask(0177);
  const bool bound = bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // The mask belongs to the whole process, so it is put back before either outcome of bind is
  // handled.
  umask(kept);
  if (!bound || chmod(path.c_str(), 0600) != 0 || listen(listener, 4) != 0 || !SetNonBlocking(listener)) {
    error = Reason("cannot listen at the script socket");
    close(listener);
    return false;
  }
  fListener = listener;
  fPath = path;
  return true;
}

void ScriptSocket::Close() {
  for (Client& client : fClients) CloseClient(client);
  fClients.clear();
  if (fListener >= 0) {
    close(fListener);
    fListener = -1;
    // Reached only with a listener of our own: after a failed Open fListener is -1, so another
    // copy's socket stays in place.
    unlink(fPath.c_str());
  }
}

void ScriptSocket::CloseClient(Client& client) {
  if (client.fd >= 0) close(client.fd);
  client.fd = -1;
}

void ScriptSocket::Poll(const std::function<std::string(const std::string&)>& handler) {
  if (fListener < 0) return;
  for (;;) {
    const int fd = accept4(fListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    // Only the user who runs the program may drive it.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid() ||
        fClients.size() >= kMaxClients) {
      close(fd);
      continue;
    }
    fClients.push_back(Client{fd, {}});
  }
  for (Client& client : fClients) {
    char buffer[1024];
    for (;;) {
      const ssize_t got = recv(client.fd, buffer, sizeof buffer, 0);
      if (got == 0) {
        CloseClient(client);
        break;
      }
      if (got < 0) {
        // EAGAIN means that everything waiting has been read; after that or an interruption the
        // client stays for the next Poll.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) CloseClient(client);
        break;
      }
      client.pending.append(buffer, std::size_t(got));
    }
    std::size_t end;
    // One read can bring several lines or part of one. Whole lines are answered in order, and the
    // rest stays in pending until its newline arrives.
    while (client.fd >= 0 && (end = client.pending.find('\n')) != std::string::npos) {
      std::string line = client.pending.substr(0, end);
      client.pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string reply = line.size() > kMaxLine ? std::string("error -50 line too long") : handler(line);
      reply += '\n';
      // Replies are short; one that the peer does not take at once is dropped with it.
      if (send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL) != ssize_t(reply.size())) CloseClient(client);
    }
    // What is left here has no newline yet. Refusing it now keeps an endless line from growing the
    // buffer.
    if (client.fd >= 0 && client.pending.size() > kMaxLine) {
      const char refusal[] = "error -50 line too long\n";
      send(client.fd, refusal, sizeof refusal - 1, MSG_NOSIGNAL);
      CloseClient(client);
    }
  }
  // Erasing inside the loop above would invalidate its iteration.
  std::erase_if(fClients, [](const Client& client) { return client.fd < 0; });
}
