/*
 * Supplies what the indicators share: a place at the centre of the scene's extent, the shown flag
 * with its copying and storing, and neutral details that derived classes fetch first and then
 * overwrite. Both writers put out the selection part before the flag, and a stream reader has to
 * take them in that same order. The value-list form finds the flag by its label instead.
 */
#include "layers/background/TIndicatorBase.h"

#include <cstring>

#include "document/TDocumentSceneServices.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TRectangleIndicator.h"
#include "layers/background/TRigelQuickfinderIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "projection/TProjector.h"

TIndicatorBase::TIndicatorBase() : TSelection(kIndicatorObjectKind, kTelradLayerID, kTelradDrawingOrder) {}

TIndicatorBase::TIndicatorBase(const TIndicatorBase& other) : TSelection(other), fShown(other.fShown) {}

TIndicatorBase::~TIndicatorBase() = default;

// Goes from the situation to its scene and projector, then turns the window centre back into a
// J2000 direction. GetProjector gives null for a null scene, so one check covers both; use the
// result only when this returns true.
bool TIndicatorBase::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(const_cast<TSituation*>(situation));
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr) return false;
  return projector->Window2CoordSphere(kJ2000Coordinates, GetExtentCentre(scene), out);
}

bool TIndicatorBase::GetWindowLocation(TScene* scene, FPoint& out) const {
  out = GetExtentCentre(scene);
  return true;
}

void TIndicatorBase::CopyIndicatorSettings(const TIndicatorBase* other) {
  // Null leaves the flag as it was.
  if (other != nullptr) fShown = other->fShown;
}

void TIndicatorBase::GetIndicatorNameInSky(unsigned char* out, TSituation* situation) const {
  LStr255 name;
  GetName(name, situation);
  std::memcpy(out, static_cast<ConstStringPtr>(name), size_t(name.Length()) + 1);
}

void TIndicatorBase::GetFOVString(LStr255& out) const {
  double width = 0.0;
  double height = 0.0;
  GetFOV(width, height);
  // Only the width goes into the text; the height is fetched because GetFOV gives both.
  UStrings::Angle2StringAccurate(width, out, 0, true);
}

void TIndicatorBase::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                LStr255& secondName, unsigned char& shown) const {
  kind = kIndicatorDetailUser;
  name = "";
  secondName = "";
  width = height = angle = 0.0;
  shown = fShown;
}

void TIndicatorBase::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  // The label must be built just as in ReadIndicatorFromValueList, or the flag would not be found
  // again.
  list->SetBoolean(CreateLabel(kIndicatorKeyStrings, kIndicatorShownKey, key, number), fShown, 0);
}

void TIndicatorBase::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  stream->WriteBoolean(fShown != 0);
}

void TIndicatorBase::ReadIndicatorFromValueList(const TValueList& list, long number) {
  ReadBaseFromValueList(list, number);
  LStr255 key;
  // Starts from the current flag, which stays unchanged when the list yields no value.
  unsigned char shown = fShown;
  if (list.GetBoolean(CreateLabel(kIndicatorKeyStrings, kIndicatorShownKey, key, number), shown))
    fShown = shown != 0 ? 1 : 0;
}

void TIndicatorBase::RegisterClasses() {
  // Each user kind is registered twice under one tag, for the value-list form and for the stream
  // form; a new stored kind needs both. Equipment indicators are absent because they are rebuilt
  // from the equipment lists.
  RegisterClass('InCi', &TCircleIndicator::Read);
  RegisterClass('InRe', &TRectangleIndicator::Read);
  RegisterClass('InTe', &TTelradIndicator::Read);
  RegisterClass('InRi', &TRigelQuickfinderIndicator::Read);
  RegisterStreamClass('InCi', &TCircleIndicator::ReadStream);
  RegisterStreamClass('InRe', &TRectangleIndicator::ReadStream);
  RegisterStreamClass('InTe', &TTelradIndicator::ReadStream);
  RegisterStreamClass('InRi', &TRigelQuickfinderIndicator::ReadStream);
}
