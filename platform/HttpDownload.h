#pragma once
// One HTTP or HTTPS exchange into a file (libcurl), on the calling thread.

#include <string>

namespace platform {

struct HttpDownloadResult {
  bool transferred = false;  // the exchange completed (whatever the status)
  long status = 0;           // the server's HTTP status, 0 without an answer
  std::string error;         // why the exchange failed, empty when it completed
};

// Fetches the address into the file (created or emptied), following at most five redirections
// (never from https to http), with the certificate checked, at most
// timeoutSeconds in all. "webcal:" addresses are fetched as "https:".
HttpDownloadResult DownloadToFile(const std::string& url, const std::string& path, long timeoutSeconds);

}  // namespace platform
