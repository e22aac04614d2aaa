/*
 * Signs outgoing dome messages and checks received ones, working in place on the 120-byte header.
 * Sign writes the sequence first and the MAC second, because the MAC covers the sequence; Verify
 * recomputes the MAC through the same ComputeMAC and releases the sequence only on a match. Accept
 * compares a sequence with the last one kept for the sender, under its own lock. It checks no MAC
 * itself, so it must be given only sequences that Verify has returned.
 */
#include "presentation/TDomeMessageAuthenticator.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kHeaderLength = 120;

// Feeds the HMAC bytes 0 to 75, then 44 spaces, then everything from 120 on, so the result is the
// same before and after the MAC is written into the message. The caller guarantees a length of at
// least 120; a smaller one would wrap the subtraction. The 32 digest bytes encode to 44 characters
// and EVP_EncodeBlock adds a NUL, hence 45.
bool ComputeMAC(const char* message, std::size_t length, const std::string& secret, char (&mac)[45]) {
  // The MAC field counts as spaces.
  static const char kSpaces[TDomeMessageAuthenticator::kMACWidth + 1] = "                                            ";
  EVP_MAC* algorithm = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  if (algorithm == nullptr) return false;
  EVP_MAC_CTX* hmac = EVP_MAC_CTX_new(algorithm);
  bool ok = hmac != nullptr;
  char digestName[] = "SHA256";
  OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string("digest", digestName, 0), OSSL_PARAM_construct_end()};
  unsigned char digest[EVP_MAX_MD_SIZE];
  std::size_t digestLength = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(message);
  ok = ok && EVP_MAC_init(hmac, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), parameters) == 1;
  ok = ok && EVP_MAC_update(hmac, bytes, TDomeMessageAuthenticator::kMACOffset) == 1;
  ok = ok && EVP_MAC_update(hmac, reinterpret_cast<const unsigned char*>(kSpaces), TDomeMessageAuthenticator::kMACWidth) == 1;
  ok = ok && EVP_MAC_update(hmac, bytes + kHeaderLength, length - kHeaderLength) == 1;
  ok = ok && EVP_MAC_final(hmac, digest, &digestLength, sizeof digest) == 1 && digestLength == 32;
  EVP_MAC_CTX_free(hmac);
  EVP_MAC_free(algorithm);
  if (!ok) return false;
  return EVP_EncodeBlock(reinterpret_cast<unsigned char*>(mac), digest, 32) == 44;
}

}  // namespace

std::uint64_t TDomeMessageAuthenticator::NextSequence() {
  static std::atomic<std::uint64_t> sLast{0};
  const auto now = std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
  std::uint64_t last = sLast.load();
  std::uint64_t next = 0;
  // A failed exchange reloads last, so the next pass starts from the other thread's value. With
  // last at 1000, a clock at 990 or 1000 gives 1001.
  do {
    next = now > last ? now : last + 1;
  } while (!sLast.compare_exchange_weak(last, next));
  return next;
}

bool TDomeMessageAuthenticator::Sign(char* message, std::size_t length, const std::string& secret) {
  if (message == nullptr || length < kHeaderLength || secret.empty()) return false;
  char sequence[kSequenceWidth + 1];
  std::snprintf(sequence, sizeof sequence, "%-16llu", static_cast<unsigned long long>(NextSequence()));
  std::memcpy(message + kSequenceOffset, sequence, kSequenceWidth);
  char mac[45];
  if (!ComputeMAC(message, length, secret, mac)) return false;
  std::memcpy(message + kMACOffset, mac, kMACWidth);
  return true;
}

bool TDomeMessageAuthenticator::Verify(const char* message, std::size_t length, const std::string& secret,
                                       std::uint64_t& sequence) {
  sequence = 0;
  if (message == nullptr || length < kHeaderLength || secret.empty()) return false;
  // At most sixteen digits are read, which stay below 10^16, so value cannot overflow.
  std::uint64_t value = 0;
  std::size_t i = kSequenceOffset;
  for (; i < kSequenceOffset + kSequenceWidth && message[i] >= '0' && message[i] <= '9'; ++i)
    value = value * 10 + std::uint64_t(message[i] - '0');
  if (i == kSequenceOffset) return false;
  for (; i < kSequenceOffset + kSequenceWidth; ++i)
    if (message[i] != ' ') return false;
  char mac[45];
  if (!ComputeMAC(message, length, secret, mac)) return false;
  if (CRYPTO_memcmp(mac, message + kMACOffset, kMACWidth) != 0) return false;
  sequence = value;
  return true;
}

bool TDomeReplayGuard::Accept(const std::string& sender, std::uint64_t sequence) {
  std::lock_guard<std::mutex> lock(fMutex);
  // try_emplace leaves an existing entry alone and tells the two cases apart; a sender's first
  // sequence is taken whatever it is.
  auto [entry, added] = fLast.try_emplace(sender, sequence);
  if (added) return true;
  if (sequence <= entry->second) return false;
  entry->second = sequence;
  return true;
}
