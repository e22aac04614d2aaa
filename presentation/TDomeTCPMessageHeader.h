#pragma once
// The 120-byte text header of a dome message:
//   offset  0: total length N of the message, header included
//   offset 10: "R" (the receiving document resets itself before reading) or "L"
//   offset 20, 30, 40: lengths of section 1 (commands), 2 (document), 3 (preferences)
//   offset 50: the reply port
//   offset 60: 60 spare bytes (TDomeMessageAuthenticator)
// Each field is decimal or a word, left-aligned and followed by spaces. A reader accepts the
// six tokens anywhere within the 120 bytes, separated by any white space, and never looks
// past them.

#include <cstdint>
#include <string>

#include "platform/MacTypes.h"

class TDomeTCPMessageHeader {
 public:
  static constexpr SInt32 kHeaderLength = 120;
  static constexpr SInt32 kLongestField = 9;

  // For sending: the header text of the given values (a reply port of 0 is the edition's
  // remote-server port). Valid unless a value does not fit its field.
  TDomeTCPMessageHeader(long totalLength, unsigned char reset, long length1, long length2, long length3,
                        long replyPort);
  // Parses received bytes: text is the message, count the number of bytes received.
  TDomeTCPMessageHeader(const char* text, long count);

  const std::string& GetText() const { return fText; }  // 120 characters when built for sending

  std::int64_t fTotalLength = 0;
  SInt32 fHeaderLength = kHeaderLength;
  std::int64_t fLength1 = 0;
  std::int64_t fLength2 = 0;
  std::int64_t fLength3 = 0;
  SInt32 fReplyPort = 0;
  UInt8 fReset = 0;
  UInt8 fValid = 0;

  // Whether the section lengths are each at least 0 and add up to the total less the header.
  bool SectionsFit() const;

 private:
  std::string fText;
};
