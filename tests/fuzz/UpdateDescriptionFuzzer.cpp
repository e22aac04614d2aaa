// The update description reader. The input is signed here with a fixed key, so that every
// input passes verification and reaches the value-list reader and the rules for the names,
// folders, versions and digests a description gives; the same input with a signature over
// other bytes must never be read.

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UUpdateDescription.h"
#include "internet/UUpdateVersion.h"

namespace {

struct Key {
  EVP_PKEY* key = nullptr;
  update_signature::PublicKey publicKey{};
  Key() {
    const unsigned char seed[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
    std::size_t length = publicKey.size();
    if (key == nullptr || EVP_PKEY_get_raw_public_key(key, publicKey.data(), &length) != 1) std::abort();
  }
  update_signature::Signature Sign(const std::string& message) const {
    update_signature::Signature signature{};
    std::size_t length = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) != 1 ||
        EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1)
      std::abort();
    EVP_MD_CTX_free(context);
    return signature;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  static const Key key;
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::string envelope = update_signature::MakeEnvelope(key.Sign(body));

  std::unique_ptr<TValueList> list;
  const auto outcome = UUpdateDescription::Read(body, envelope, key.publicKey, list);
  if (outcome == UUpdateDescription::Outcome::kBadSignature || outcome == UUpdateDescription::Outcome::kNoKey)
    std::abort();  // a good signature refused
  if ((outcome == UUpdateDescription::Outcome::kVerified) != (list != nullptr)) std::abort();
  if (list) {
    for (const TValuePair* pair : list->GetPairs()) {
      const char* bytes = reinterpret_cast<const char*>(pair->GetValueBytes());
      const std::string text = bytes != nullptr ? std::string(bytes, pair->GetValueLength()) : std::string();
      UUpdateDescription::IsSafeName(text);
      UUpdateDescription::IsSafeFolderPath(text);
      UUpdateDescription::IsDigest(text);
      update_version::Parts parts;
      if (update_version::Parse(text, parts) && update_version::ToText(parts).size() > text.size()) std::abort();
    }
  }
  // The signature of other bytes: never read.
  std::unique_ptr<TValueList> other;
  if (UUpdateDescription::Read(body + "x", envelope, key.publicKey, other) != UUpdateDescription::Outcome::kBadSignature ||
      other)
    std::abort();
  return 0;
}
