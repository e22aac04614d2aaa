/*
 * Takes web addresses apart, escapes and unescapes text, and brings HTTP bodies into a file or a
 * string through libcurl. Perform does the transfer and feeds the body through Receive into a
 * Sink; file fetches reach it by FetchIntoPlace, which supplies a temporary file and renames it on
 * success. StartFetchToFile runs that path on a detached thread, whose news travels as
 * heap-allocated messages to DeliverProgress and DeliverEnd. These look the transfer up by number
 * in sLive, which has no lock, so starting, cancelling and delivering must all happen on the main
 * thread.
 */
#include "platform/NetworkTransfer.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/EventLoop.h"

namespace platform {

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The caller must have checked the character with IsHexDigit, since anything else falls through to
// the last line and gives a meaningless number.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::mutex sAuthorityMutex;
std::string sTestAuthority;

// Answers a copy made under the lock, because a worker may read the path while
// SetNetworkTestAuthority changes it.
std::string TestAuthority() {
  const std::lock_guard<std::mutex> lock(sAuthorityMutex);
  return sTestAuthority;
}

// Several workers may reach their first transfer together; call_once lets one run libcurl's global
// set-up while the others wait for it.
void InitCurlOnce() {
  static std::once_flag ready;
  std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the body goes while it arrives.
struct Sink {
  std::FILE* file = nullptr;
  std::string* memory = nullptr;
  // Counts only chunks that were accepted, so a refused chunk does not show in the result.
  std::int64_t bytes = 0;
  std::int64_t maxBytes = 0;
  bool tooBig = false;
  bool writeFailed = false;
  // Null for the blocking fetches, which therefore cannot be cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Progress reports of a worker (bytes so far), at most a few a second.
  void (*progress)(std::int64_t bytes, void* data) = nullptr;
  void* progressData = nullptr;
  std::chrono::steady_clock::time_point lastReport{};
};

// libcurl takes any answer other than the full length as an error and stops, so returning 0 is the
// way to abort. The reason is left in the sink, where Perform finds it.
size_t Receive(char* data, size_t size, size_t count, void* userData) {
  Sink& sink = *static_cast<Sink*>(userData);
  const size_t length = size * count;
  // Checked before anything is stored, so the bound is never passed: with maxBytes 100 and 90
  // bytes in, a chunk of 10 is taken and one of 11 is refused.
  if (sink.maxBytes > 0 && sink.bytes + std::int64_t(length) > sink.maxBytes) {
    sink.tooBig = true;
    return 0;  // ends the transfer
  }
  if (sink.file != nullptr) {
    if (std::fwrite(data, 1, length, sink.file) != length) {
      sink.writeFailed = true;
      return 0;
    }
  } else if (sink.memory != nullptr) {
    sink.memory->append(data, length);
  }
  sink.bytes += std::int64_t(length);
  if (sink.progress != nullptr) {
    const auto now = std::chrono::steady_clock::now();
    if (now - sink.lastReport >= std::chrono::milliseconds(100)) {
      sink.lastReport = now;
      sink.progress(sink.bytes, sink.progressData);
    }
  }
  return length;
}

// A nonzero answer makes libcurl abort. This is called while no data arrives too, so a cancelled
// transfer need not wait for the next chunk.
int Progress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const Sink& sink = *static_cast<const Sink*>(userData);
  return (sink.cancel != nullptr && sink.cancel->load()) ? 1 : 0;
}

// Runs one transfer on the calling thread and turns its outcome into a result. It neither opens
// nor closes the sink's file; that stays with the caller.
NetworkResult Perform(const NetworkRequest& request, Sink& sink) {
  InitCurlOnce();
  NetworkResult result;
  NetworkAddress parts;
  if (!ParseNetworkAddress(request.url, parts) || (parts.scheme != "http" && parts.scheme != "https") ||
      parts.host.empty()) {
    result.error = "not a web address";
    return result;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    result.error = "no transfer handle";
    return result;
  }
  char message[CURL_ERROR_SIZE] = {};
  // Zero and negative values fall back to 60 seconds.
  const long timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 60;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure address stays secure through its redirections.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, parts.scheme == "https" ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string authority = TestAuthority();
  if (!authority.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
  // Without this libcurl may use signals for its time-outs, which does not work with transfers on
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
  // The time-out counts from the last byte, as a stalled server is what it is for.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
  if (request.totalSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalSeconds);
  // Turns down an answer whose stated length is too large before its body is read. Receive does
  // its own count for answers that state no length.
  if (request.maxBytes > 0) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // libcurl leaves the progress function uncalled unless this is switched off, and cancelling
  // depends on that function.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl);
  // Must come before the clean-up, which frees the handle the status is read from.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  result.bytes = sink.bytes;
  // The order of these tests matters: cancelling, an oversized body and a failed write each make
  // libcurl report an error as well, so the specific causes are asked for before the general code.
  if (sink.cancel != nullptr && sink.cancel->load()) {
    result.cancelled = true;
    result.error = "cancelled";
  } else if (sink.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than allowed";
  } else if (sink.writeFailed) {
    result.error = "cannot write the file";
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed text but can be empty; then the code's general
    // description serves.
    result.error = message[0] != 0 ? message : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status > 299) {
    result.error = "the server answered " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

// The destination with its links followed, so that the file behind a link is replaced and
// not the link.
std::filesystem::path ResolvedDestination(const std::string& path) {
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist yet, so a new file resolves as well
  // as an existing one.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
  return error ? std::filesystem::path(path) : resolved;
}

NetworkResult FetchIntoPlace(const NetworkRequest& request, const std::string& path, Sink& sink) {
  NetworkResult result;
  const std::filesystem::path destination = ResolvedDestination(path);
  // In the destination's own directory, so that the rename stays within one file system. mkstemp
  // overwrites the X's in this very string, which from then on is the real name.
  std::string temporary = destination.string() + ".partial-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    result.error = "cannot make a temporary file beside the destination";
    return result;
  }
  ::fchmod(fd, 0644);
  sink.file = ::fdopen(fd, "wb");
  if (sink.file == nullptr) {
    ::close(fd);
    ::unlink(temporary.c_str());
    result.error = "cannot write the temporary file";
    return result;
  }
  result = Perform(request, sink);
  // Closing writes out what stdio still buffers, so a full disk may show only here, after Perform
  // has reported success.
  const bool closed = std::fclose(sink.file) == 0;
  sink.file = nullptr;
  if (result.ok && !closed) {
    result.ok = false;
    result.error = "cannot write the temporary file";
  }
  if (result.ok) {
    std::error_code error;
    std::filesystem::rename(temporary, destination, error);
    if (error) {
      result.ok = false;
      result.error = "cannot put the file in place: " + error.message();
    }
  }
  // Covers every failure since the file was opened: transfer, closing and renaming.
  if (!result.ok) ::unlink(temporary.c_str());
  return result;
}

// ---------------------------------------------------------------------------------------
// Worker transfers

struct Transfer {
  // Shared by the worker and sLive, so it lives until both have let go. After the thread starts
  // only cancel is written, which is why it alone is atomic.
  NetworkTransferID id = 0;
  NetworkRequest request;
  std::string path;
  NetworkTransferEvents events;
  std::atomic<bool> cancel{false};
};

// Main thread only: the transfers whose end has not been reported nor cancelled.
std::map<NetworkTransferID, std::shared_ptr<Transfer>> sLive;
// Counts up before use, so the first number is 1 and 0 is free to mean that no worker started.
NetworkTransferID sLastID = 0;
// Raised on the starting thread and lowered on the workers, hence atomic.
std::atomic<int> sRunning{0};

struct ProgressMessage {
  NetworkTransferID id;
  std::int64_t bytes;
};

struct EndMessage {
  NetworkTransferID id;
  NetworkResult result;
};

void DeliverProgress(void* data) {
  std::unique_ptr<ProgressMessage> message(static_cast<ProgressMessage*>(data));
  // A message may still be queued when its transfer is cancelled; the number is then no longer in
  // the map and the message is dropped.
  const auto found = sLive.find(message->id);
  if (found == sLive.end()) return;
  // A copy, because the callback may call CancelFetch and so destroy the record the events are
  // kept in.
  const NetworkTransferEvents events = found->second->events;
  if (events.progress != nullptr) events.progress(message->id, message->bytes, events.data);
}

void DeliverEnd(void* data) {
  std::unique_ptr<EndMessage> message(static_cast<EndMessage*>(data));
  const auto found = sLive.find(message->id);
  if (found == sLive.end()) return;
  const NetworkTransferEvents events = found->second->events;
  // Taken out before the callback runs, so a CancelFetch from inside it answers false and the end
  // cannot be reported twice.
  sLive.erase(found);
  if (events.finished != nullptr) events.finished(message->id, message->result, events.data);
}

void PostProgress(std::int64_t bytes, void* data) {
  // Runs on the worker, where the bare pointer is good because RunTransfer holds a reference for
  // the whole transfer. The message carries the number instead, as it may outlive the record.
  auto* transfer = static_cast<Transfer*>(data);
  PostEventLoopMessage(&DeliverProgress, new ProgressMessage{transfer->id, bytes});
}

void RunTransfer(std::shared_ptr<Transfer> transfer) {
  Sink sink;
  sink.maxBytes = transfer->request.maxBytes;
  sink.cancel = &transfer->cancel;
  sink.progress = &PostProgress;
  sink.progressData = transfer.get();
  NetworkResult result = FetchIntoPlace(transfer->request, transfer->path, sink);
  // This test only saves a useless message. A cancel that comes just after it is caught by the
  // lookup in DeliverEnd.
  if (!transfer->cancel.load()) PostEventLoopMessage(&DeliverEnd, new EndMessage{transfer->id, std::move(result)});
  --sRunning;
}

}  // namespace

bool ParseNetworkAddress(const std::string& address, NetworkAddress& parts) {
  parts = NetworkAddress{};
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = address[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Digits and + - . may stand in a scheme, but not as its first character.
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    parts.scheme.push_back(Lower(c));
  }
  std::string rest = address.substr(colon + 1);
  if (rest.compare(0, 2, "//") == 0) {
    const std::size_t end = rest.find_first_of("/?#", 2);
    std::string authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    // Drops a user name and password. The last @ counts, so one inside the password does not end
    // up in the host.
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    std::size_t portColon = std::string::npos;
    // An IPv6 address has colons of its own, so the port is sought only after the bracket.
    // "[::1]:80" gives host "[::1]", brackets kept, and port 80.
    if (!authority.empty() && authority[0] == '[') {
      const std::size_t close = authority.find(']');
      if (close == std::string::npos) return false;
      if (close + 1 < authority.size()) {
        if (authority[close + 1] != ':') return false;
        portColon = close + 1;
      }
    } else {
      portColon = authority.find(':');
    }
    if (portColon != std::string::npos) {
      const std::string port = authority.substr(portColon + 1);
      authority.erase(portColon);
      if (!port.empty()) {
        // Five digits at most keep the number within an int for atoi; 99999 gets this far and
        // fails the range test below.
        if (port.size() > 5) return false;
        for (char c : port)
          if (c < '0' || c > '9') return false;
        parts.port = std::atoi(port.c_str());
        if (parts.port > 65535) return false;
      }
    }
    for (char c : authority) parts.host.push_back(Lower(c));
  }
  parts.path = rest;
  return true;
}

std::string PercentEscape(const std::string& text, const std::string& keep, bool escapePercent) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    // With escapePercent false "%41" stays as it is, while the sign in "50%" has no digits after
    // it and becomes "%25". With true "%41" becomes "%2541".
    const bool keptEscape =
        c == '%' && !escapePercent && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]);
    // A percent sign and a zero byte are escaped even when keep contains them.
    if (unreserved || keptEscape || (c != '%' && c != 0 && keep.find(char(c)) != std::string::npos)) {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// One pass only: "%2541" becomes "%41" and is not decoded again. The result may hold any byte,
// zero included.
std::string PercentUnescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
      out.push_back(char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

NetworkResult FetchToFile(const NetworkRequest& request, const std::string& path) {
  Sink sink;
  sink.maxBytes = request.maxBytes;
  return FetchIntoPlace(request, path, sink);
}

NetworkResult FetchToMemory(const NetworkRequest& request, std::string& body) {
  // Collected apart from body, so a failed fetch leaves the caller's string as it was.
  std::string received;
  Sink sink;
  sink.memory = &received;
  sink.maxBytes = request.maxBytes;
  NetworkResult result = Perform(request, sink);
  if (result.ok) body.swap(received);
  return result;
}

NetworkTransferID StartFetchToFile(const NetworkRequest& request, const std::string& path,
                                   const NetworkTransferEvents& events) {
  auto transfer = std::make_shared<Transfer>();
  transfer->id = ++sLastID;
  transfer->request = request;
  transfer->path = path;
  transfer->events = events;
  try {
    // Raised before the thread exists, since a quick worker could otherwise lower the count first.
    ++sRunning;
    std::thread(&RunTransfer, transfer).detach();
  } catch (...) {
    --sRunning;
    return 0;
  }
  // The worker may have posted already, but its messages run on this same thread's event loop and
  // so cannot look the number up before it is entered.
  sLive.emplace(transfer->id, transfer);
  return transfer->id;
}

bool CancelFetch(NetworkTransferID id) {
  const auto found = sLive.find(id);
  if (found == sLive.end()) return false;
  // Set before the erase, which ends this side's hold on the record; the worker's own reference
  // keeps the flag readable.
  found->second->cancel = true;
  sLive.erase(found);
  return true;
}

int CountRunningFetches() { return sRunning.load(); }

// Reaches transfers set up from now on; one already running took its copy of the path in Perform.
void SetNetworkTestAuthority(const std::string& pemPath) {
  const std::lock_guard<std::mutex> lock(sAuthorityMutex);
  sTestAuthority = pemPath;
}

}  // namespace platform
