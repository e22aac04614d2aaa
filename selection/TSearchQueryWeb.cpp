// The find panel's web search: the query string put into the address template as a
// percent-encoded UTF-8 query value, handed to the platform's address opener.

#include <string>

#include "foundation/strings/LString.h"
#include "platform/Browser.h"
#include "platform/TextUtils.h"
#include "selection/TSearchQuery.h"

namespace {

constexpr SInt16 kWebStrings = 10067;
constexpr SInt16 kWebSearchTemplateItem = 3;
constexpr const char* kQueryPlaceholder = "_n_";

// Shared by all queries; while it is null, SearchWeb uses the platform's opener.
TSearchQuery::AddressOpener gAddressOpener = nullptr;

// RFC 3986: only the unreserved characters stand for themselves.
std::string PercentEncoded(const std::string& utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127, as the index into kHex
  // needs. A space (0x20) becomes "%20", and the two UTF-8 bytes C3 A9 become "%C3%A9".
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::string TSearchQuery::MakeWebSearchAddress(const std::string& addressTemplate, const LStr255& query) {
  if (query.Length() == 0) return std::string();
  const std::size_t at = addressTemplate.find(kQueryPlaceholder);
  if (at == std::string::npos) return std::string();
  std::string address = addressTemplate;
  // Replaced just once: the underscore is unreserved, so a query containing "_n_" keeps it, and a
  // repeated replacement would hit the user's own text.
  address.replace(at, std::char_traits<char>::length(kQueryPlaceholder),
                  PercentEncoded(MacRomanToUTF8(query.ConstTextPtr(), query.Length())));
  return address;
}

bool TSearchQuery::SearchWeb() const {
  const LStr255 addressTemplate(kWebStrings, kWebSearchTemplateItem);
  // The typed text is used because the matching form has lost its letter case and outer spaces.
  // The template is converted to UTF-8 as well, so both parts share one encoding.
  const std::string address = MakeWebSearchAddress(
      MacRomanToUTF8(addressTemplate.ConstTextPtr(), addressTemplate.Length()), fQueryStringAsTyped);
  if (address.empty()) return false;
  return gAddressOpener != nullptr ? gAddressOpener(address) : OpenURLInBrowser(address);
}

void TSearchQuery::SetAddressOpener(AddressOpener opener) { gAddressOpener = opener; }
