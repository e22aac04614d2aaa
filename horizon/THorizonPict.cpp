// The model of a horizon picture: its values, its image file and its record.

#include "horizon/THorizonPict.h"

#include <algorithm>

#include "foundation/system/TMessage.h"
#include "horizon/SceneryText.h"
#include "horizon/T3DHorizonDrawer.h"

THorizonPict::THorizonPict(const LStr255& name, double azimuth, double distance, double height, double elevation,
                           UInt32 flags)
    : THorizonElement(distance), fAzimuth(azimuth), fHeight(height), fElevation(elevation), fName(name), fFlags(flags) {
  // The error is kept, not thrown: a picture whose image file cannot be set up still exists and is
  // written back, while the drawing and picking methods test fFileError and skip it.
  fFileError = T3DHorizonDrawer::MakeLFile(fName, fImageFile);
}

THorizonPict::~THorizonPict() { BroadcastMessage(TMessage(msg_PictureDying)); }

void THorizonPict::SetDistance(double metres) { fDistance = std::clamp(metres, kMinimumDistance, kMaximumDistance); }

// Answers the texture cache once GetTexture has named this picture as file maker. The key is
// ignored, since the path was settled at construction.
SInt32 THorizonPict::BuildLFileFromKey(UInt32, LFile& outFile, UInt8, void*, UInt8) {
  outFile.SetPath(fImageFile);
  return fFileError;
}

void THorizonPict::WriteToStream(LStream* stream) const {
  using namespace scenerytext;
  // The fields follow the order of the constructor's parameters. The flags go out signed, so a set
  // bit 31 gives a negative number.
  WriteLine(stream, Item(kPictureKeyword) + " : " + Bytes(fName) + ", " + Whole(fAzimuth) + ", " + Whole(fDistance) +
                        ", " + Whole(fHeight) + ", " + Whole(fElevation) + ", " + std::to_string(SInt32(fFlags)));
}
