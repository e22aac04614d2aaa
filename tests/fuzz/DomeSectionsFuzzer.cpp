// The value-list sections of a dome message as a receiving thread reads them: the first two
// bytes of the input cut the rest into the three sections, a header of their lengths goes
// in front, and the sections are read. Malformed sections are skipped, never a fault.

#include <string>

#include "FuzzSupport.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageHeader.h"
#include "presentation/TTCPReceiveSlaveThread.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // At least one byte of sections: a message of the header alone carries nothing.
  if (size < 3 || size > fuzzsupport::kMaximumInput) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t first = body.empty() ? 0 : data[0] * body.size() / 256;
  const std::size_t second = body.empty() ? 0 : first + data[1] * (body.size() - first) / 256;
  const long lengths[3] = {long(first), long(second - first), long(body.size() - second)};
  const long total = 120 + long(body.size());
  const TDomeTCPMessageHeader built(total, 0, lengths[0], lengths[1], lengths[2], 7000);
  if (!built.fValid) return 0;
  const std::string message = built.GetText() + body;
  const TDomeTCPMessageHeader header(message.data(), total);
  if (!header.fValid || !header.SectionsFit()) std::abort();  // the reader disagrees with the writer
  TDomeTCPMessage received;
  TTCPReceiveSlaveThread::ReadSections(message.data(), header, received);
  return 0;
}
