#pragma once
// Authentication of dome messages between machines that share a secret. The 60 spare bytes
// at the end of the 120-byte header carry it, so peers that do not check it read the
// message as before:
//   offset 60, 16 bytes: the sequence number, decimal, then spaces
//   offset 76, 44 bytes: base64 of HMAC-SHA-256 over the whole message with these 44 bytes
//                        as spaces (the sequence and the reply port are thus covered)
// Senders seed the sequence from the clock (microseconds since 1970) and raise it by at
// least one a message; a receiver takes a message only when its MAC is right and its
// sequence is above the last one it took from the same sender.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class TDomeMessageAuthenticator {
 public:
  static constexpr std::size_t kSequenceOffset = 60;
  static constexpr std::size_t kSequenceWidth = 16;
  static constexpr std::size_t kMACOffset = 76;
  static constexpr std::size_t kMACWidth = 44;

  // Writes a new sequence number and the MAC into the header of the message (length bytes,
  // at least 120). False when the message is too short or the MAC cannot be computed.
  static bool Sign(char* message, std::size_t length, const std::string& secret);
  // Whether the MAC is right; the sequence read from the header goes to sequence.
  static bool Verify(const char* message, std::size_t length, const std::string& secret, std::uint64_t& sequence);
  // The next sequence number of this process: the clock's microseconds, always rising.
  static std::uint64_t NextSequence();
};

// The last sequence taken from each sender (its address and reply port), shared by the
// receiving threads of one machine.
class TDomeReplayGuard {
 public:
  // True, remembering it, when the sequence is above the last one taken from the sender.
  bool Accept(const std::string& sender, std::uint64_t sequence);

 private:
  std::mutex fMutex;
  std::map<std::string, std::uint64_t> fLast;
};
