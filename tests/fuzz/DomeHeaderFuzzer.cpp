// The dome message header read from received bytes: whatever the bytes, the reader looks at
// no more than the header's 120 bytes (AddressSanitizer ends the run on a read beyond the
// exact-size copy), and lengths it calls fitting really lie within the message.

#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "presentation/TDomeTCPMessageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  // The bytes received, not terminated: the reader must not look for a terminator.
  std::vector<char> bytes(data, data + size);
  const TDomeTCPMessageHeader header(bytes.empty() ? nullptr : bytes.data(), long(bytes.size()));
  if (header.fValid && header.fTotalLength != std::int64_t(size)) std::abort();
  if (header.SectionsFit()) {
    const std::int64_t end = 120 + header.fLength1 + header.fLength2 + header.fLength3;
    if (header.fLength1 < 0 || header.fLength2 < 0 || header.fLength3 < 0 || end != header.fTotalLength) std::abort();
  }
  if (header.fReplyPort < 0 || header.fReplyPort > 65535) std::abort();
  return 0;
}
