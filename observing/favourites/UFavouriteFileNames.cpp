#include "observing/favourites/UFavouriteFileNames.h"

#include "platform/TextUtils.h"

namespace UFavouriteFileNames {

namespace {

std::string Extension(const std::string& extensionUtf8) { return extensionUtf8 == "." ? std::string() : extensionUtf8; }

}  // namespace

LStr255 EscapedName(const LStr255& typed, const std::string& extensionUtf8) {
  std::string name(reinterpret_cast<const char*>(typed.ConstTextPtr()), typed.Length());
  for (char& c : name)
    if (c == '/' || c == ':' || c == '\\' || c == '\0') c = '-';
  if (!name.empty() && name.front() == '.') name.front() = '-';
  if (name.empty()) name = "-";
  // Mac Roman letters above 127 take two or three bytes in UTF-8: cut whole characters
  // until the name and the extension fit.
  const std::size_t extension = Extension(extensionUtf8).size();
  while (name.size() > 1 && MacRomanToUTF8(name).size() + extension > kMaxFileNameBytes) name.pop_back();
  return LStr255(name.c_str(), UInt8(name.size()));
}

std::string FileNameOnDisk(const LStr255& typed, const std::string& extensionUtf8) {
  const LStr255 escaped = EscapedName(typed, extensionUtf8);
  return MacRomanToUTF8(escaped.ConstTextPtr(), escaped.Length()) + Extension(extensionUtf8);
}

}  // namespace UFavouriteFileNames
