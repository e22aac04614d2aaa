/*
 * Turns the text of a description into a value list once its signature holds, and tests the names,
 * folder paths and digests that such a list may give. Read goes in a fixed order of key, envelope,
 * signature and parsing, so bytes that did not verify never reach the value list code. The three
 * text tests keep no state and Read does not call them, so a caller applies them to the values it
 * takes from the list.
 */
#include "internet/UUpdateDescription.h"

#include <cctype>

#include "foundation/files/LDataStream.h"
#include "platform/LException.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"

UUpdateDescription::Outcome UUpdateDescription::Read(const std::string& body, const std::string& envelope,
                                                     const update_signature::PublicKey& key,
                                                     std::unique_ptr<TValueList>& list) {
  list.reset();
  if (update_signature::IsPlaceholder(key)) return Outcome::kNoKey;
  update_signature::Signature signature{};
  if (!update_signature::ParseEnvelope(envelope, signature) || !update_signature::Verify(key, body, signature))
    return Outcome::kBadSignature;
  if (body.empty()) return Outcome::kUnreadable;
  // Declared before the stream, so the buffer outlives the stream that reads from it.
  std::string bytes = body;
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  if (!TValueList::PassedStreamLooksLikeValueList(&stream)) return Outcome::kUnreadable;
  try {
    list = std::make_unique<TValueList>(&stream, 1, &TFastValuePairComparator::sValuePairComparator, 1);
  } catch (const LException&) {
    list.reset();
    return Outcome::kUnreadable;
  }
  return Outcome::kVerified;
}

bool UUpdateDescription::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != ' ' && c != '.' && c != '_' && c != '-') return false;
  return true;
}

bool UUpdateDescription::IsSafeFolderPath(std::string_view path) {
  while (!path.empty()) {
    // Without a slash, npos makes substr take the whole rest. In "maps//x" the second round sees
    // an empty name, which IsSafeName refuses; a leading slash fails the same way.
    const std::size_t slash = path.find('/');
    if (!IsSafeName(path.substr(0, slash))) return false;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return false;  // a trailing slash
  }
  return true;
}

bool UUpdateDescription::IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}
