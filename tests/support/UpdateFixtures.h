#pragma once
// Fixtures of the update tests: an Ed25519 key pair made at test time that signs update
// descriptions into their detached envelopes, and zip archives written byte by byte (stored,
// not compressed), with any entry names, links among them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TestSigningKey {
 public:
  TestSigningKey();
  ~TestSigningKey();
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  std::array<std::uint8_t, 32> PublicKey() const { return fPublic; }
  // The envelope the program reads: "corvantis-signature ed25519" and the base64 signature.
  std::string Envelope(std::string_view message) const;
  std::array<std::uint8_t, 64> Sign(std::string_view message) const;

 private:
  void* fKey = nullptr;  // EVP_PKEY
  std::array<std::uint8_t, 32> fPublic{};
};

struct ZipItem {
  std::string name;
  std::string data;        // a link's target for a link
  bool link = false;
  std::uint32_t mode = 0644;
};

// A zip archive of the items, in order, as a Unix zip tool writes it (stored entries).
std::string MakeZip(const std::vector<ZipItem>& items);

// Lower-case hexadecimal SHA-256.
std::string SHA256Text(std::string_view bytes);

}  // namespace testsupport
