// Feeds arbitrary bytes to the custom catalogue converter as the text a user converts: the
// keyword lines, the object lines, the sorted copy and the conversion into a catalogue file,
// which is then read back through the custom catalogue's data interface, every object's text
// included. Every input must either
// convert or stop with an error of the catalogue table (500 to 525).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/CustomHeader.h"
#include "layers/TCustomConverter.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "platform/LException.h"

namespace {

SInt32 Quiet(SInt16, SInt16, LStr255 const&, LStr255 const&, SInt16, SInt16, SInt16, LWindow*) { return 'ok  '; }

void ExpectCatalogueError(LException const& e) {
  const ExceptionCode code = e.GetErrorCode();
  if (code < 500 || code > 525) std::abort();  // an error outside the table: a fault
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static const std::string folder = [] {
    const std::string scratch = fuzzsupport::ScratchFolder();
    setenv("XDG_CACHE_HOME", scratch.c_str(), 1);  // where the sorted copy is made
    UAskUser::SetAskUserProc(&Quiet);  // long lines are reported through the alert
    return scratch;
  }();
  std::vector<unsigned char> text(data, data + size);
  const std::string path = folder + "/c.cvdata";
  try {
    TCustomConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())));
    LFile output(path);
    converter.DoConversion(&output);
  } catch (LException const& e) {
    ExpectCatalogueError(e);
    return 0;
  }
  // The file written must be one the reader takes whole.
  auto stream = std::make_unique<LFileStream>(LFile(path));
  stream->OpenDataFork(fsRdPerm);
  CustomHeader header(stream.get());
  if (header.fFileType != CustomHeader::kFileType) std::abort();
  if (!header.AuxBlockFits(stream->GetLength())) std::abort();
  TCustomDI di(nullptr, stream.release(), &header, nullptr, false);
  for (long ra = 0; ra < header.fRAChunks; ++ra) {
    for (long strip = 0; strip < header.fDecStrips; ++strip) {
      long offset = -1, length = -1;
      short magnitude = 0;
      di.GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      if (length <= 0) continue;
      char* block = di.LoadMetaChunk(di.WhichMetaChunk(ra, strip), nullptr);
      if (block == nullptr) std::abort();
      // Every text the converter wrote lies within the block.
      for (long at = 0; at + TCustomObject::kLength <= length; at += TCustomObject::kLength) {
        TCustomObject const object(block + offset + at);
        LStr255 text;
        if (object.GetTextOffset() != TCustomObject::kNoText && !di.GetObjectText(object, text)) std::abort();
      }
    }
  }
  return 0;
}
