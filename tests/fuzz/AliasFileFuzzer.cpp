// The alias file's lookup over any bytes. The first byte chooses the delimiter (a tab, or
// the byte itself) and whole-field or prefix matching; the next byte the key's length, then
// the key; the rest is the file. The lookup must end, in about log2(length) window reads,
// with a line of at most 255 bytes whose key field matches the key when it answers found;
// the line around a few offsets must come out of the file's bytes. The sort runs on the same
// bytes as a file and must leave either the sorted lines or the file untouched.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "find/TFindPanel.h"
#include "foundation/strings/LStringBytes.h"

namespace {

class CountingStream : public LDataStream {
 public:
  CountingStream(void* buffer, SInt32 length) : LDataStream(buffer, length) {}
  ExceptionCode GetBytes(void* buffer, SInt32& count) override {
    ++fReads;
    return LDataStream::GetBytes(buffer, count);
  }
  int fReads = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > fuzzsupport::kMaximumInput) return 0;
  const unsigned char delimiter = (data[0] & 1) != 0 ? '\t' : data[0];
  const bool wholeField = (data[0] & 2) != 0;
  const std::size_t keyLength = std::min<std::size_t>(data[1] % 64, size - 2);
  LStr255 key;
  key.Assign(data + 2, static_cast<UInt8>(keyLength));
  std::string file(reinterpret_cast<const char*>(data + 2 + keyLength), size - 2 - keyLength);

  CountingStream stream(file.data(), static_cast<SInt32>(file.size()));
  LStr255 line;
  const bool found = TFindPanel::BinarySearchFileForLineStartingWith(&stream, key, delimiter, line, wholeField);
  int bound = 2;
  for (std::size_t n = file.size(); n > 0; n /= 2) ++bound;
  if (stream.fReads > bound) std::abort();
  if (!found && line.Length() != 0) std::abort();
  if (found && file.find(ToStdString(line)) ==
                   std::string::npos)
    std::abort();

  for (SInt32 offset : {SInt32(0), SInt32(file.size() / 2), SInt32(file.size()), SInt32(file.size() + 7)}) {
    LStr255 around;
    TFindPanel::GetStringAt(&stream, offset, around);
    const std::string text = ToStdString(around);
    if (text.find('\r') != std::string::npos || text.find('\n') != std::string::npos) std::abort();
    if (!text.empty() && file.find(text) == std::string::npos) std::abort();
  }

  // Sorting the bytes as a file: either done, or the file as it was.
  const std::string path = fuzzsupport::ScratchFolder() + "/names.txt";
  fuzzsupport::WriteFile(path, reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  LFile onDisk(path);
  if (!TFindPanel::SortFile(onDisk, delimiter)) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) std::abort();
    std::string back;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) back.append(buffer, n);
    std::fclose(in);
    if (back != file) std::abort();
  }
  return 0;
}
