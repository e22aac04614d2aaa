#pragma once
// A signed update description: the value list an update server publishes (the latest
// program version and its archive, or the data files), read only after its detached
// signature has been verified against a trusted key, and the rules for the names in it.

#include <memory>
#include <string>
#include <string_view>

#include "internet/UUpdateSignature.h"

class TValueList;

class UUpdateDescription {
 public:
  enum class Outcome {
    kVerified,      // the list is read
    kNoKey,         // the trusted key is the placeholder: nothing can verify
    kBadSignature,  // no envelope, a malformed one, or a signature that does not match
    kUnreadable,    // signed, but no value list
  };

  // Verifies envelope over body with key, and only then reads body as a value list (sorted,
  // with the fast value-pair comparator). The list is set only for kVerified.
  static Outcome Read(const std::string& body, const std::string& envelope, const update_signature::PublicKey& key,
                      std::unique_ptr<TValueList>& list);

  // A file or folder name that a description may give: [A-Za-z0-9 ._-]+, at most 255
  // bytes, neither "." nor "..".
  static bool IsSafeName(std::string_view name);
  // A relative folder path of such names joined by "/" (empty is the base folder itself).
  static bool IsSafeFolderPath(std::string_view path);
  // A SHA-256 digest as 64 hexadecimal digits (either case).
  static bool IsDigest(std::string_view text);
};
