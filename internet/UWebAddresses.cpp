#include "internet/UWebAddresses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The scheme before the first colon (RFC 3986: a letter, then letters, digits, "+", "-",
// "."), lower-cased; empty when the text has none.
std::string SchemeOf(const std::string& address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return "";
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  return Lower(address.substr(0, colon));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Names whose opening runs something: programs, scripts, launchers and installers.
bool HasLaunchingExtension(const std::filesystem::path& path) {
  static const std::array<const char*, 24> kExtensions = {
      ".desktop", ".app",  ".exe",  ".sh",       ".bash", ".zsh", ".csh",     ".command",
      ".tool",    ".bat",  ".cmd",  ".com",      ".jar",  ".appimage", ".run", ".bin",
      ".py",      ".pl",   ".rb",   ".msi",      ".deb",  ".rpm", ".flatpakref", ".workflow"};
  const std::string extension = Lower(path.extension().string());
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

}  // namespace

std::string UWebAddresses::FilePath(const std::string& address) {
  if (SchemeOf(address) != "file") return "";
  std::string rest = address.substr(5);
  if (rest.rfind("//", 0) == 0) {
    rest = rest.substr(2);
    const std::size_t slash = rest.find('/');
    const std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return "";
    rest = slash == std::string::npos ? "" : rest.substr(slash);
  }
  if (rest.empty() || rest[0] != '/') return "";
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
      path.push_back(char(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2])));
      i += 2;
    } else {
      path.push_back(rest[i]);
    }
  }
  // A decoded control byte (a line end, a NUL) makes no sensible file name.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F) return "";
  return path;
}

UWebAddresses::Decision UWebAddresses::Decide(const std::string& address) {
  if (address.empty()) return Decision::kRefuse;
  // Spaces and control bytes have no place in an address: such text is not one.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return Decision::kRefuse;
  const std::string scheme = SchemeOf(address);
  const std::string rest = scheme.empty() ? "" : address.substr(scheme.size() + 1);
  if (scheme == "http" || scheme == "https") {
    // A host must follow the two slashes.
    if (rest.rfind("//", 0) != 0 || rest.size() <= 2 || rest[2] == '/') return Decision::kRefuse;
    return Decision::kOpen;
  }
  if (scheme == "mailto") return rest.empty() ? Decision::kRefuse : Decision::kOpen;
  if (scheme != "file") return Decision::kRefuse;

  std::string path = FilePath(address);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return Decision::kRefuse;
  const std::filesystem::path file(path);
  if (HasLaunchingExtension(file)) return Decision::kRefuse;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!error && std::filesystem::is_directory(status)) {
    // A bundle is a folder with an extension; plain folders only show their contents.
    return file.filename().has_extension() ? Decision::kRefuse : Decision::kAskFirst;
  }
  if (!error && std::filesystem::exists(status)) {
    using std::filesystem::perms;
    const perms p = status.permissions();
    if ((p & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none) return Decision::kRefuse;
  }
  return Decision::kAskFirst;
}
