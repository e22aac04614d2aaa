#pragma once
// What makes an update trustworthy: the Ed25519 signature of an update description, kept
// in a detached signature envelope beside it, and the SHA-256 digests with which a verified
// description names every file it brings.
//
// The envelope is a short text: the line "corvantis-signature ed25519" and, on the next line,
// the 64 signature bytes in base64 (padding included). Blank space at line ends is allowed;
// nothing else may follow.
//
// The program trusts only the release key built into it (ReleaseKey). Until the maintainer
// has made the release key pair, that key is a placeholder of zeros: nothing verifies and
// the update checks say so.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace update_signature {

using PublicKey = std::array<std::uint8_t, 32>;
using Signature = std::array<std::uint8_t, 64>;

inline constexpr std::string_view kEnvelopeHeader = "corvantis-signature ed25519";
// An envelope longer than this is refused unread.
inline constexpr std::size_t kMostEnvelopeBytes = 1024;

// The release public key of the program's maker.
const PublicKey& ReleaseKey();
// True for the all-zero placeholder (no release key made yet).
bool IsPlaceholder(const PublicKey& key);

// Reads an envelope; false (signature untouched) for anything but the form above.
bool ParseEnvelope(std::string_view text, Signature& signature);
std::string MakeEnvelope(const Signature& signature);

// Whether signature is the key's Ed25519 signature of message. False for the placeholder.
bool Verify(const PublicKey& key, std::string_view message, const Signature& signature);

// Lower-case hexadecimal SHA-256 of bytes, or of a file's contents (false when it cannot be
// read; size receives its length in bytes).
std::string SHA256Hex(std::string_view bytes);
bool SHA256OfFile(const std::string& path, std::string& hex, std::uint64_t& size);

// Base64 (RFC 4648, padded) both ways; Decode is false for anything else.
std::string Base64Encode(std::string_view bytes);
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace update_signature
