/*
 * Builds alert texts and update addresses from string-list items, and downloads a description
 * together with its signature. Texts are edited as std::string and pass through LStr255 where the
 * string lists, the product or the URL encoder need one, which limits them to 255 bytes.
 * FetchSignedDescription takes a finished address, such as DescriptionAddress returns, and does
 * not compare the signature with the body.
 */
#include "internet/updates/UUpdateTexts.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"

namespace update_texts {

namespace {

// The cut comes before the cast to UInt8: a length of 256 would otherwise wrap to 0 and give an
// empty text.
LStr255 Pascal(const std::string& bytes) { return LStr255(bytes.data(), UInt8(std::min<std::size_t>(bytes.size(), 255))); }

std::string Bytes(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

void ReplaceFirst(std::string& text, const std::string& key, const std::string& value) {
  const std::size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
}

}  // namespace

std::string Item(SInt16 list, SInt16 item) { return Bytes(LStr255(list, item)); }

LStr255 Alert(SInt16 item, const std::string& a1, const std::string& a2, const std::string& a3) {
  std::string text = Item(kAlertStrings, item);
  ReplaceFirst(text, "@1", a1);
  ReplaceFirst(text, "@2", a2);
  ReplaceFirst(text, "@3", a3);
  return Pascal(text);
}

// The product edits an LStr255 in place, hence the round trip. With no product the marks stay in
// the text, which is still cut to 255 bytes.
std::string WithStandardArguments(const std::string& text) {
  LStr255 filled = Pascal(text);
  if (const TProduct* product = TProduct::GetProduct(0)) product->ReplaceStandardArguments(filled);
  return Bytes(filled);
}

std::string DescriptionAddress(const std::string& override, SInt16 list, SInt16 item) {
  // An override is returned as it stands, neither encoded nor moved to the update server.
  if (!override.empty()) return override;
  // Arguments are filled before encoding, so the characters they bring in are encoded too.
  return OnUpdateServer(UNetscape::EncodeURL(Pascal(WithStandardArguments(Item(list, item)))));
}

std::string OnUpdateServer(const std::string& address) {
  const char* server = std::getenv("CORVANTIS_UPDATE_SERVER");
  const std::size_t scheme = address.find("://");
  if (server == nullptr || *server == 0 || scheme == std::string::npos) return address;
  const std::size_t path = address.find('/', scheme + 3);
  return std::string(server) + (path == std::string::npos ? std::string("/") : address.substr(path));
}

bool FetchSignedDescription(UNetscape& internet, const std::string& address, std::string& body,
                            std::string& envelope, std::string* why) {
  body.clear();
  envelope.clear();
  std::string reason;
  // Reads reason when called, so it reports what the latest download left there. On success why is
  // not touched.
  auto failed = [&](const char* what) {
    if (why != nullptr) *why = std::string(what) + ": " + reason;
    return false;
  };
  if (address.empty()) {
    reason = "no address";
    return failed("the description");
  }
  if (!internet.URLVerySimpleDownLoadNoUI(address, nullptr, &body, &reason)) return failed("the description");
  // The envelope's address is the description's with ".sig" added to its path.
  std::string signature = address;
  // The suffix goes before a query or fragment: "/d.xml?v=2" becomes "/d.xml.sig?v=2".
  const std::size_t query = signature.find_first_of("?#");
  signature.insert(query == std::string::npos ? signature.size() : query, ".sig");
  // When this download fails, body already holds the description, so callers must go by the result
  // and not by a filled body.
  if (!internet.URLVerySimpleDownLoadNoUI(signature, nullptr, &envelope, &reason)) return failed("its signature");
  return true;
}

}  // namespace update_texts
