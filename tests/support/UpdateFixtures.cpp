#include "tests/support/UpdateFixtures.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const unsigned char* bytes, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; i += 3) {
    unsigned v = bytes[i] << 16;
    if (i + 1 < n) v |= bytes[i + 1] << 8;
    if (i + 2 < n) v |= bytes[i + 2];
    text += kAlphabet[v >> 18];
    text += kAlphabet[(v >> 12) & 63];
    text += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
    text += i + 2 < n ? kAlphabet[v & 63] : '=';
  }
  return text;
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put16(std::string& out, std::uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

TestSigningKey::TestSigningKey() {
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
  EVP_PKEY* key = nullptr;
  if (context == nullptr || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key) != 1)
    throw std::runtime_error("no Ed25519 key");
  EVP_PKEY_CTX_free(context);
  fKey = key;
  std::size_t length = fPublic.size();
  EVP_PKEY_get_raw_public_key(key, fPublic.data(), &length);
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(fKey)); }

std::array<std::uint8_t, 64> TestSigningKey::Sign(std::string_view message) const {
  std::array<std::uint8_t, 64> signature{};
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  std::size_t length = signature.size();
  EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(fKey));
  EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                 message.size());
  EVP_MD_CTX_free(context);
  return signature;
}

std::string TestSigningKey::Envelope(std::string_view message) const {
  const auto signature = Sign(message);
  return "corvantis-signature ed25519\n" + Base64(signature.data(), signature.size()) + "\n";
}

std::string MakeZip(const std::vector<ZipItem>& items) {
  std::string zip, directory;
  for (const ZipItem& item : items) {
    const std::uint32_t offset = std::uint32_t(zip.size());
    const std::uint32_t crc = Crc32(item.data);
    const std::uint32_t size = std::uint32_t(item.data.size());
    const bool folder = !item.name.empty() && item.name.back() == '/';
    const std::uint32_t mode = (item.link ? S_IFLNK : folder ? S_IFDIR : S_IFREG) | (item.link ? 0777 : item.mode);
    Put32(zip, 0x04034b50);
    Put16(zip, 10);  // version needed
    Put16(zip, 0);   // flags
    Put16(zip, 0);   // stored
    Put16(zip, 0);
    Put16(zip, 0x21);  // time, date
    Put32(zip, crc);
    Put32(zip, size);
    Put32(zip, size);
    Put16(zip, std::uint32_t(item.name.size()));
    Put16(zip, 0);
    zip += item.name;
    zip += item.data;

    Put32(directory, 0x02014b50);
    Put16(directory, 3u << 8 | 30);  // made by Unix
    Put16(directory, 10);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0x21);
    Put32(directory, crc);
    Put32(directory, size);
    Put32(directory, size);
    Put16(directory, std::uint32_t(item.name.size()));
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, mode << 16 | (folder ? 0x10 : 0));
    Put32(directory, offset);
    directory += item.name;
  }
  const std::uint32_t start = std::uint32_t(zip.size());
  zip += directory;
  Put32(zip, 0x06054b50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, std::uint32_t(items.size()));
  Put16(zip, std::uint32_t(items.size()));
  Put32(zip, std::uint32_t(directory.size()));
  Put32(zip, start);
  Put16(zip, 0);
  return zip;
}

std::string SHA256Text(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string text;
  char pair[3];
  for (unsigned i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    text += pair;
  }
  return text;
}

}  // namespace testsupport
