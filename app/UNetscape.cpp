/*
 * Turns a Mac Roman address or a file path into a percent-encoded URL and hands it to the
 * installed opener, or to the browser when there is none. EncodeURL keeps an address's own
 * punctuation, whereas FileURL takes the path as plain text and escapes far more.
 */
#include "app/UNetscape.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/strings/LString.h"
#include "platform/Browser.h"
#include "platform/TextUtils.h"

UNetscape* gInternetConnection = nullptr;

namespace {

UNetscape::BrowserOpener sOpener = nullptr;

// A percent sign passes, so an address that already holds %20 keeps it. Bytes from 0x7F up fail
// the range test, which covers all UTF-8 bytes of non-ASCII characters.
bool MayStandInURL(unsigned char c) {
  return c > 0x20 && c < 0x7F && std::strchr("\"<>\\^`{|}", c) == nullptr;
}

}  // namespace

UNetscape::UNetscape() = default;

UNetscape::~UNetscape() = default;

std::string UNetscape::EncodeURL(const LStr255& address) {
  const std::string utf8 = MacRomanToUTF8(address.ConstTextPtr(), address.Length());
  std::string encoded;
  for (unsigned char c : utf8) {
    if (MayStandInURL(c)) {
      encoded.push_back(char(c));
    } else {
      // Room for the percent sign, two hexadecimal digits and the terminator; é gives %C3%A9 in
      // two rounds.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  return encoded;
}

bool UNetscape::EncodeAndOpenURL(const LStr255& address) {
  const std::string url = EncodeURL(address);
  if (url.empty()) return false;
  return sOpener != nullptr ? sOpener(url) : OpenURLInBrowser(url);
}

std::string UNetscape::FileURL(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) absolute = std::filesystem::path(path);
  std::string url = "file://";
  for (unsigned char c : absolute.lexically_normal().string()) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            std::strchr("-._~/", c) != nullptr;
    // strchr also finds the string's terminator, so a zero byte has to be excluded separately.
    if (unreserved && c != 0) {
      url.push_back(char(c));
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      url += escape;
    }
  }
  return url;
}

bool UNetscape::OpenFile(const std::string& path) {
  if (path.empty()) return false;
  const std::string url = FileURL(path);
  return sOpener != nullptr ? sOpener(url) : OpenURLInBrowser(url);
}

void UNetscape::SetBrowserOpener(BrowserOpener opener) { sOpener = opener; }
