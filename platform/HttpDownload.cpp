/*
 * Streams one URL's body straight into a file, blocking the calling thread until the transfer
 * ends. The file is opened, and so emptied, before the transfer starts, and a failed transfer
 * leaves in it whatever had arrived. Callers look at transferred first and then at status, because
 * an answer such as 404 still counts as a completed exchange.
 */
#include "platform/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// Returns bytes, since fwrite counts items; a total below what libcurl handed over, as on a full
// disk, makes it abort the transfer.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

}  // namespace

HttpDownloadResult DownloadToFile(const std::string& url, const std::string& path, long timeoutSeconds) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpDownloadResult result;
  std::string address = url;
  if (address.compare(0, 7, "webcal:") == 0 || address.compare(0, 7, "WEBCAL:") == 0)
    address = "https:" + address.substr(7);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    result.error = "cannot write the temporary file";
    return result;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    std::fclose(file);
    result.error = "no transfer handle";
    return result;
  }
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // As every transfer of the program: a secure address stays secure through at most five
  // redirections, and the server's certificate is checked.
  const bool secure = address.compare(0, 6, "https:") == 0 || address.compare(0, 6, "HTTPS:") == 0;
  // Chosen after the webcal: rewrite, so those addresses too are held to https on redirection.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which would disturb other threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  // Closing flushes the last buffered bytes, so a full disk may show only here.
  const bool closed = std::fclose(file) == 0;
  if (code != CURLE_OK) {
    result.error = message[0] != 0 ? message : curl_easy_strerror(code);
  } else if (!closed) {
    result.error = "cannot write the temporary file";
  } else {
    result.transferred = true;
  }
  return result;
}

}  // namespace platform
