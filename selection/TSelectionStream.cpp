// The stream record of a selection: its class identifier, then its value-list entries as
// text. Kinds need no stream code of their own: whatever they write into a value list comes
// back through the reader their class registered.

#include <cstdlib>
#include <limits>
#include <memory>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"
#include "selection/TSelection.h"

namespace {

constexpr long kStreamNumber = 1;
// The header line of the record's text: none (32767 asks for no header line).
constexpr short kNoHeader = 32767;

}  // namespace

void TSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TValueList list(static_cast<unsigned char>(1), 2L);
  WriteToValueList(&list, kStreamNumber);
  LHandleStream text;
  list.WriteSelf(text, kNoHeader, 0);
  const SInt32 length = text.GetLength();
  stream->WriteInt32(static_cast<SInt32>(GetClassID()));
  stream->WriteInt32(length);
  std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(length > 0 ? length : 1)]);
  text.SetMarker(0, streamFrom_Start);
  text.ReadBlock(bytes.get(), length);
  stream->WriteBlock(bytes.get(), length);
}

TSelection* TSelection::CreateSelectionFromStream(LStream* stream) {
  if (stream == nullptr) return nullptr;
  const OSType classID = static_cast<OSType>(stream->ReadInt32());
  const SInt32 length = stream->ReadInt32();
  // The length must lie within what the stream still holds: a damaged record must not make
  // the reader allocate or skip beyond it.
  if (length < 0 || length > stream->GetLength() - stream->GetMarker()) Throw_(kStreamReadErr);
  std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(length > 0 ? length : 1)]);
  stream->ReadBlock(bytes.get(), length);
  LDataStream text(bytes.get(), length);
  TValueList list(&text, true, nullptr, true);
  std::unique_ptr<TSelection> made(CreateSelection(&list, kStreamNumber));
  if (made && made->GetClassID() != classID) made.reset();
  return made.release();
}
