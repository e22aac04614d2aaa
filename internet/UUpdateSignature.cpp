/*
 * Checks Ed25519 signatures and computes SHA-256 digests through OpenSSL's EVP interface, with its
 * own base64 and envelope handling around them. ParseEnvelope takes a signature from text to 64
 * raw bytes, which Verify then tests against key and message; MakeEnvelope goes the other way.
 * Decoding, envelope parsing and the file digest write their results only on success, so after
 * false the caller's variables are as they were. The functions share nothing but constants.
 */
#include "internet/UUpdateSignature.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace update_signature {

namespace {

constexpr int HexDigit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

// Two hex digits make one byte: "a7" gives 10 << 4 | 7 = 167. The first digit of a pair is tested
// before the second, so the loop does not read past the end of the text.
constexpr PublicKey KeyFromHex(const char* hex) {
  PublicKey key{};
  for (std::size_t i = 0; i < key.size() && hex[2 * i] != 0 && hex[2 * i + 1] != 0; ++i)
    key[i] = std::uint8_t(HexDigit(hex[2 * i]) << 4 | HexDigit(hex[2 * i + 1]));
  return key;
}

// The maker's release key: the build setting CORVANTIS_RELEASE_PUBLIC_KEY, the public half
// that scripts/make-release-key prints; the private half never enters the repository. Until
// it is set, the placeholder of zeros, which verifies nothing.
#ifdef CORVANTIS_RELEASE_PUBLIC_KEY
constexpr PublicKey kReleaseKey = KeyFromHex(CORVANTIS_RELEASE_PUBLIC_KEY);
#else
constexpr PublicKey kReleaseKey{};
#endif

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Dropping "\r" as well lets an envelope with CRLF line ends match the header exactly.
std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string Hex(const unsigned char* bytes, std::size_t length) {
  std::string text;
  text.reserve(length * 2);
  // Two digits and the closing NUL that snprintf writes.
  char pair[3];
  for (std::size_t i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

// Lets a unique_ptr free the context on every return path, the early failures included.
struct DigestDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

const PublicKey& ReleaseKey() { return kReleaseKey; }

bool IsPlaceholder(const PublicKey& key) {
  return std::all_of(key.begin(), key.end(), [](std::uint8_t b) { return b == 0; });
}

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 0x4D616E, which splits into the sextets 19, 22, 5 and 46 and gives "TWFu". The
    // casts to unsigned char keep bytes above 0x7F from being sign-extended over their neighbours.
    const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    text += kAlphabet[v >> 18];
    text += kAlphabet[(v >> 12) & 63];
    text += kAlphabet[(v >> 6) & 63];
    text += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left over gives two characters and "==", two give three and "=". For "M", 0x4D0000
    // splits into 19 and 16, so the text is "TQ==".
    unsigned v = (unsigned char)bytes[i] << 16;
    if (rest == 2) v |= (unsigned char)bytes[i + 1] << 8;
    text += kAlphabet[v >> 18];
    text += kAlphabet[(v >> 12) & 63];
    text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

bool Base64Decode(std::string_view text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int s[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // An equals sign counts as padding only in the last two places of the last group; elsewhere
      // it goes on to Sextet, which refuses it.
      if (c == '=' && last && k >= 2) {
        s[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) return false;  // a sextet after padding
      s[k] = Sextet(c);
      if (s[k] < 0) return false;
    }
    const unsigned v = unsigned(s[0]) << 18 | unsigned(s[1]) << 12 | unsigned(s[2]) << 6 | unsigned(s[3]);
    out += char(v >> 16);
    // Each padding sign takes one byte off the group's three, so "TQ==" yields only "M".
    if (padding < 2) out += char((v >> 8) & 0xFF);
    if (padding < 1) out += char(v & 0xFF);
  }
  bytes = std::move(out);
  return true;
}

bool ParseEnvelope(std::string_view text, Signature& signature) {
  if (text.size() > kMostEnvelopeBytes) return false;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The lines are views into the caller's text, not copies, so trimming costs nothing.
    lines.push_back(TrimEnd(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Blank lines at the end are gone by now, but one before the header or between the two lines
  // still counts and makes the envelope fail.
  if (lines.size() != 2 || lines[0] != kEnvelopeHeader) return false;
  std::string bytes;
  // 64 bytes take 88 base64 characters, the last two of them padding. The size test also
  // guarantees that the copy below fills the array exactly.
  if (!Base64Decode(lines[1], bytes) || bytes.size() != signature.size()) return false;
  std::copy(bytes.begin(), bytes.end(), signature.begin());
  return true;
}

std::string MakeEnvelope(const Signature& signature) {
  return std::string(kEnvelopeHeader) + "\n" +
         Base64Encode(std::string_view(reinterpret_cast<const char*>(signature.data()), signature.size())) + "\n";
}

bool Verify(const PublicKey& key, std::string_view message, const Signature& signature) {
  if (IsPlaceholder(key)) return false;
  // This key object is freed by hand further down, so no return may be put between the null test
  // and that call.
  EVP_PKEY* publicKey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
  if (publicKey == nullptr) return false;
  std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
  bool good = false;
  // The digest type stays null because Ed25519 does its own hashing; for the same reason the
  // message is passed whole in one call, not in pieces.
  if (context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey) == 1) {
    // Compared with 1 because OpenSSL may answer a negative number for an error, which would count
    // as true in a bool.
    good = EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
  }
  EVP_PKEY_free(publicKey);
  return good;
}

std::string SHA256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An OpenSSL failure gives an empty string, which cannot equal a digest of 64 digits.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return std::string();
  return Hex(digest, length);
}

bool SHA256OfFile(const std::string& path, std::string& hex, std::uint64_t& size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return false;
  std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  while (in) {
    in.read(buffer.data(), std::streamsize(buffer.size()));
    // The last read usually comes up short and sets the fail bit, yet its bytes still count, so
    // they are hashed before the loop tests the stream again. A file of 70000 bytes comes in as
    // 65536 and 4464.
    const std::streamsize got = in.gcount();
    if (got <= 0) break;
    total += std::uint64_t(got);
    if (EVP_DigestUpdate(context.get(), buffer.data(), std::size_t(got)) != 1) return false;
  }
  // Tells a read error from the ordinary end of the file; without it the digest of a part would
  // pass for the whole.
  if (in.bad()) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return false;
  hex = Hex(digest, length);
  size = total;
  return true;
}

}  // namespace update_signature
