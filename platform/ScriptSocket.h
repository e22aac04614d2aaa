#pragma once
// ScriptSocket: the local socket through which scripts of the same user drive the running
// program, one text command a line, one reply line each. It lives in the user's runtime
// folder ($XDG_RUNTIME_DIR/corvantis/script.sock): the folder is made private to the user
// (0700) and the socket is readable and writable by the user only (0600). Every connection's
// peer is asked for its credentials and one of another user is closed at once. The socket
// never blocks the program: Poll accepts and reads what is waiting, and is called between
// events. Lines longer than kMaxLine bytes are refused and the connection closed.

#include <functional>
#include <string>
#include <vector>

class ScriptSocket {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  static constexpr std::size_t kMaxClients = 8;

  ScriptSocket() = default;
  ~ScriptSocket();
  ScriptSocket(const ScriptSocket&) = delete;
  ScriptSocket& operator=(const ScriptSocket&) = delete;

  // $XDG_RUNTIME_DIR/corvantis/script.sock; empty when the runtime folder is not set.
  static std::string DefaultPath();
  // Makes the folder (when missing) and listens at the path; a stale socket left by an
  // earlier run is replaced, anything else at the path is left alone. False with the reason.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return fListener >= 0; }
  const std::string& GetPath() const { return fPath; }

  // Accepts waiting connections and answers every complete line with the handler's reply
  // (a line of its own).
  void Poll(const std::function<std::string(const std::string&)>& handler);

 private:
  struct Client {
    int fd = -1;
    std::string pending;
  };
  void CloseClient(Client& client);

  int fListener = -1;
  std::string fPath;
  std::vector<Client> fClients;
};
