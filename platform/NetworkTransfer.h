#pragma once
// The network layer (libcurl): web addresses taken apart and escaped, and HTTP or HTTPS
// transfers into a file or a memory block, either on the calling thread or on a worker
// thread of their own whose progress and end reach the main event loop as messages.
//
// Every transfer speaks only http and https, checks the server's certificate against the
// system's authorities (and the host name against it), follows at most five redirections,
// never from https to http and never to another scheme, and counts only a 2xx answer as
// data. A file is written to a temporary file of a unique name beside its destination and
// moved into place only when the whole body has arrived, so an interrupted transfer never
// leaves a half file where the destination was.

#include <cstdint>
#include <string>

namespace platform {

// ---------------------------------------------------------------------------------------
// Addresses

struct NetworkAddress {
  std::string scheme;  // lower case: "http", "https", "mailto", "file" ...
  std::string host;    // empty for addresses without an authority
  int port = 0;        // 0 when the address gives none
  std::string path;    // with its query, as written
};

// Takes an absolute address apart; false for text that is no absolute address (no scheme,
// blanks or control characters in it, a port that is no number).
bool ParseNetworkAddress(const std::string& address, NetworkAddress& parts);

// Percent-escapes every byte outside the unreserved set (letters, digits, - . _ ~) and
// outside keep; with escapePercent false an existing escape ("%" and two hex digits) stays.
std::string PercentEscape(const std::string& text, const std::string& keep, bool escapePercent);
// Replaces each escape by its byte; a "%" not followed by two hex digits stays.
std::string PercentUnescape(const std::string& text);

// ---------------------------------------------------------------------------------------
// Transfers

struct NetworkRequest {
  std::string url;
  // Seconds to connect, and seconds without a byte arriving, before the transfer fails.
  long timeoutSeconds = 60;
  // Seconds the whole transfer may take before it fails, however steadily bytes arrive.
  // 0: no bound.
  long totalSeconds = 0;
  // The most bytes of body accepted; more is a failure. 0: no bound.
  std::int64_t maxBytes = 0;
};

struct NetworkResult {
  bool ok = false;           // a 2xx answer whose whole body arrived (and was put in place)
  long status = 0;           // the server's HTTP status; 0 without an answer
  std::int64_t bytes = 0;    // bytes of body received
  bool cancelled = false;
  std::string error;         // why it failed; empty when ok
};

// Fetches into the file at path: on success the file holds the body (replacing what was
// there); on failure the file is untouched.
NetworkResult FetchToFile(const NetworkRequest& request, const std::string& path);
// Fetches into memory; body holds the data only on success.
NetworkResult FetchToMemory(const NetworkRequest& request, std::string& body);

// A transfer into a file on a worker thread. Progress and the end arrive on the main
// event loop's thread as messages (PostEventLoopMessage); the end comes exactly once,
// unless the transfer is cancelled first. The data pointer is the caller's.
using NetworkTransferID = std::uint64_t;
struct NetworkTransferEvents {
  void (*progress)(NetworkTransferID id, std::int64_t bytesSoFar, void* data) = nullptr;
  void (*finished)(NetworkTransferID id, const NetworkResult& result, void* data) = nullptr;
  void* data = nullptr;
};
// 0 when no worker could be started.
NetworkTransferID StartFetchToFile(const NetworkRequest& request, const std::string& path,
                                   const NetworkTransferEvents& events);
// Stops the transfer; its messages not yet run are dropped and no end is reported. False
// when it is not running (unknown, or its end already reported).
bool CancelFetch(NetworkTransferID id);
// Transfers started and not yet ended, cancelled ones that still wind down included.
int CountRunningFetches();

// For tests: an authority file (PEM) trusted in place of the system's; empty goes back to
// the system's. The program never sets it.
void SetNetworkTestAuthority(const std::string& pemPath);

}  // namespace platform
