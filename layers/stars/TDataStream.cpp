/*
 * Opens a named file of the data folder on the first call and publishes it through fStream, either
 * as the file or as a stream over its bytes in memory. A failure leaves fStream null and fTried
 * set, so later calls return at once until Reset.
 */
#include "layers/stars/TDataStream.h"

#include "document/UOptions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"

void TDataStream::Initialize(SInt16 list, SInt16 item, long, long, bool loadWhole) {
  if (fStream != nullptr || fTried) return;
  fTried = true;
  try {
    LFile file;
    if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(), LStr255(list, item), file, false) != 0) return;
    auto stream = std::make_unique<LFileStream>(file);
    stream->OpenDataFork(fsRdPerm);
    if (loadWhole) {
      const SInt32 length = stream->GetLength();
      // Caught here rather than below, so that running out of memory falls back to the open file
      // instead of giving up.
      try {
        std::vector<unsigned char> buffer(static_cast<std::size_t>(length > 0 ? length : 0));
        SInt32 count = length;
        if (length > 0 && stream->GetBytes(buffer.data(), count) == 0 && count == length) {
          fBuffer = std::move(buffer);
          fOwned = std::make_unique<LDataStream>(fBuffer.data(), static_cast<SInt32>(fBuffer.size()));
          fStream = fOwned.get();
          return;
        }
      } catch (std::bad_alloc const&) {
      }
      // The attempt to read it whole may have moved the marker.
      stream->SetMarker(0, streamFrom_Start);
    }
    fOwned = std::move(stream);
    fStream = fOwned.get();
  } catch (...) {
    fOwned.reset();
    fStream = nullptr;
  }
}

void TDataStream::Reset() {
  fStream = nullptr;
  fOwned.reset();
  fBuffer.clear();
  fTried = false;
}
