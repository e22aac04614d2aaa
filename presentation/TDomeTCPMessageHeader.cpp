#include "presentation/TDomeTCPMessageHeader.h"

#include <cctype>
#include <cstdio>
#include <algorithm>

#include "foundation/system/TProduct.h"

namespace {

SInt32 RemoteServerPort() {
  TProduct* product = TProduct::GetProduct(false);
  return product != nullptr ? product->GetRemoteServerPortNumber() : 0;
}

constexpr std::int64_t kMostDigits = 1000000000000000;  // 10^15

// Reads the tokens of the header within its first 120 bytes, as "%d %s %d %d %d %d" would
// read them but bounded: a token that cannot be read ends the reading, leaving the values
// after it as they were.
class THeaderScanner {
 public:
  THeaderScanner(const char* text, long count) : fText(text), fEnd(count < 120 ? count : 120) {}

  bool Number(std::int64_t& value) {
    SkipSpace();
    long i = fAt;
    bool negative = false;
    if (i < fEnd && (fText[i] == '-' || fText[i] == '+')) negative = fText[i++] == '-';
    const long digits = i;
    std::int64_t number = 0;
    // Larger numbers stay at the bound: far beyond any message, and three of them add up
    // without overflow.
    for (; i < fEnd && fText[i] >= '0' && fText[i] <= '9'; ++i)
      number = std::min(number * 10 + (fText[i] - '0'), kMostDigits);
    if (i == digits) return false;
    fAt = i;
    value = negative ? -number : number;
    return true;
  }

  bool Word(std::string& word) {
    SkipSpace();
    const long start = fAt;
    while (fAt < fEnd && fText[fAt] != 0 && !std::isspace(static_cast<unsigned char>(fText[fAt]))) ++fAt;
    if (fAt == start) return false;
    word.assign(fText + start, size_t(fAt - start));
    return true;
  }

 private:
  void SkipSpace() {
    while (fAt < fEnd && fText[fAt] != 0 && std::isspace(static_cast<unsigned char>(fText[fAt]))) ++fAt;
  }

  const char* fText;
  long fEnd;
  long fAt = 0;
};

}  // namespace

TDomeTCPMessageHeader::TDomeTCPMessageHeader(long totalLength, unsigned char reset, long length1, long length2,
                                             long length3, long replyPort)
    : fTotalLength(totalLength),
      fLength1(length1),
      fLength2(length2),
      fLength3(length3),
      fReplyPort(SInt32(replyPort != 0 ? replyPort : RemoteServerPort())),
      fReset(reset != 0),
      fText(kHeaderLength, ' ') {
  const long values[] = {totalLength, length1, length2, length3, fReplyPort};
  const int offsets[] = {0, 20, 30, 40, 50};
  fValid = 1;
  for (int i = 0; i < 5; ++i) {
    char field[32];
    const int written = std::snprintf(field, sizeof field, "%ld", values[i]);
    if (written <= 0 || written > kLongestField) {
      fValid = 0;
      continue;
    }
    fText.replace(size_t(offsets[i]), size_t(written), field);
  }
  fText[10] = reset ? 'R' : 'L';
}

TDomeTCPMessageHeader::TDomeTCPMessageHeader(const char* text, long count) : fReplyPort(RemoteServerPort()) {
  if (text == nullptr || count <= kHeaderLength) return;
  fText.assign(text, kHeaderLength);
  THeaderScanner scanner(text, count);
  std::string flag;
  std::int64_t port = fReplyPort;
  static_cast<void>(scanner.Number(fTotalLength) && scanner.Word(flag) && scanner.Number(fLength1) &&
                    scanner.Number(fLength2) && scanner.Number(fLength3) && scanner.Number(port));
  if (port >= 0 && port <= 65535) fReplyPort = SInt32(port);
  fValid = fTotalLength == count;
  fReset = flag.find('R') != std::string::npos;
}

bool TDomeTCPMessageHeader::SectionsFit() const {
  if (fLength1 < 0 || fLength2 < 0 || fLength3 < 0 || fTotalLength < kHeaderLength) return false;
  // Each is at most 10^15 (the scanner's bound), so the sum cannot overflow.
  return fLength1 + fLength2 + fLength3 == fTotalLength - kHeaderLength;
}
