// The stream record of a selection (documents): class id and layer id, then the kind's own
// fields, big-endian as LStream writes them. Nothing else of the base is stored: name, lock
// settings and descriptions are not.

#include <map>
#include <memory>

#include "foundation/files/LStream.h"
#include "platform/LException.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "selection/TSpotSelection3D.h"
#include "selection/TZoomSelection.h"

std::map<OSType, TSelection::StreamReader>& StreamReaders() {
  static std::map<OSType, TSelection::StreamReader> readers;
  return readers;
}

namespace {

// Documents up to these versions hold one, and then a second, 16-bit word between the
// class id and the layer id.
constexpr long kLastVersionWithOneWord = 20;
constexpr long kLastVersionWithTwoWords = 5;

}  // namespace

long TSelection::sStreamVersion = TSelection::kCurrentStreamVersion;

void TSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  stream->WriteInt32(static_cast<SInt32>(GetClassID()));
  if (sStreamVersion <= kLastVersionWithOneWord) stream->WriteInt16(0);
  if (sStreamVersion <= kLastVersionWithTwoWords) stream->WriteInt16(0);
  stream->WriteInt32(fLayerID);
}

void TSelection::NeedBytes(LStream* stream, SInt32 count) {
  if (stream == nullptr || stream->GetLength() - stream->GetMarker() < count) Throw_(kStreamReadErr);
}

TSelection* TSelection::CreateSelectionFromStream(LStream* stream, long version) {
  if (stream == nullptr) return nullptr;
  NeedBytes(stream, 8 + (version <= kLastVersionWithOneWord ? 2 : 0) + (version <= kLastVersionWithTwoWords ? 2 : 0));
  const OSType classID = static_cast<OSType>(stream->ReadInt32());
  if (version <= kLastVersionWithOneWord) stream->ReadInt16();
  if (version <= kLastVersionWithTwoWords) stream->ReadInt16();
  const SInt32 layerID = stream->ReadInt32();
  const auto found = StreamReaders().find(classID);
  // A kind nobody registered: its own fields cannot be told from what follows; the
  // container goes on after the common fields.
  if (found == StreamReaders().end() || found->second == nullptr) return nullptr;
  // A reader that throws half-way leaves nothing behind: it owns what it makes until it
  // returns.
  std::unique_ptr<TSelection> made(found->second(stream, layerID));
  if (made) made->fLayerID = layerID;
  return made.release();
}

void TSelection::RegisterPlainClasses() {
  RegisterClass(kSpotSelectionClassID, &TSpotSelection::Read);
  RegisterStreamClass(kSpotSelectionClassID, &TSpotSelection::ReadStream);
  RegisterClass(kSpotSelection3DClassID, &TSpotSelection3D::Read);
  RegisterStreamClass(kSpotSelection3DClassID, &TSpotSelection3D::ReadStream);
  RegisterClass(kZoomSelectionClassID, &TZoomSelection::Read);
  RegisterStreamClass(kZoomSelectionClassID, &TZoomSelection::ReadStream);
}
