#include "selection/TSelection.h"

#include <cmath>
#include <map>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

std::map<OSType, TSelection::Reader>& Readers() {
  static std::map<OSType, TSelection::Reader> readers;
  return readers;
}

}  // namespace

TSelection::TSelection() = default;

TSelection::~TSelection() = default;

void TSelection::GetName(LStr255& out, const TSituation*) const { out = LStr255(); }

void TSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool) const {
  GetName(out, situation);
}

bool TSelection::Get3DLocation(TCartesian&, const TSituation*) const { return false; }

bool TSelection::GetCentrePolar(const TSituation*, CoordinateSystemEnum, TPolar&) const { return false; }

void TSelection::GetBestFieldOfView(TScene*, double&, double&) const {}

void TSelection::AddSelectionToNameList(TScene*, const RGBColor*) {}

bool TSelection::GetMagnitude(const TSituation*, double&) const { return false; }

bool TSelection::IsCloserSelection(const TSelection* kept, const TSelection* candidate, const TSituation* situation,
                                   double pixelsPerRadian) {
  if (candidate == nullptr) return false;
  if (kept == nullptr) return true;
  constexpr double kTwoPixels = 2.0;
  const double keptDistance = kept->GetAngularDistance();
  const double newDistance = candidate->GetAngularDistance();
  if (keptDistance >= 1.0) return newDistance < keptDistance;
  const double pixelsNearer = (keptDistance - newDistance) * pixelsPerRadian;
  if (std::fabs(pixelsNearer) <= kTwoPixels) {
    double keptMagnitude = 0.0;
    double newMagnitude = 0.0;
    if (!kept->GetMagnitude(situation, keptMagnitude)) return true;
    return candidate->GetMagnitude(situation, newMagnitude) && newMagnitude < keptMagnitude;
  }
  return pixelsNearer > kTwoPixels;
}

void TSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  LStr255 key;
  list->SetInt32(CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, number),
                 static_cast<SInt32>(GetClassID()), 0);
  list->SetInt16(CreateLabel(kSelectionKeyStrings, kZoomStateField, key, number), static_cast<SInt16>(fZoomState),
                 0);
  list->SetBoolean(CreateLabel(kSelectionKeyStrings, kAnimateField, key, number), fAnimate, 0);
  list->SetBoolean(CreateLabel(kSelectionKeyStrings, kNoRotationField, key, number), fNoRotation, 0);
}

void TSelection::ReadBaseFromValueList(const TValueList& list, long number) {
  LStr255 key;
  SInt16 zoom = 0;
  if (list.GetInt16(CreateLabel(kSelectionKeyStrings, kZoomStateField, key, number), zoom))
    fZoomState = static_cast<EZoomState>(zoom);
  unsigned char flag = 0;
  if (list.GetBoolean(CreateLabel(kSelectionKeyStrings, kAnimateField, key, number), flag)) fAnimate = flag != 0;
  if (list.GetBoolean(CreateLabel(kSelectionKeyStrings, kNoRotationField, key, number), flag))
    fNoRotation = flag != 0;
}

LStr255& TSelection::CreateLabel(SInt16 list, SInt16 field, LStr255& out, long number) {
  if (number == 0) {
    out = LStr255(list, kLockedSelectionPrefix);
  } else if (number >= 10000) {
    out = LStr255(list, kHighSelectionPrefix);
    out.Append(number - 10000);
  } else {
    out = LStr255(list, kSelectionNumberPrefix);
    out.Append(number);
  }
  out.Append(LStr255(list, field));
  return out;
}

TSelection* TSelection::CreateSelection(const TValueList* list, long number) {
  if (list == nullptr) return nullptr;
  LStr255 key;
  SInt32 classID = 0;
  if (!list->GetInt32(CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, number), classID)) return nullptr;
  const auto found = Readers().find(static_cast<OSType>(classID));
  if (found == Readers().end() || found->second == nullptr) return nullptr;
  return found->second(*list, number);
}

bool TSelection::SetLockedToNULL(const TValueList* list) {
  unsigned char flag = 0;
  return list != nullptr && list->GetBoolean(LStr255(kSelectionKeyStrings, kNoLockedSelectionKey), flag) && flag != 0;
}

void TSelection::RegisterClass(OSType classID, Reader reader) {
  if (reader == nullptr)
    Readers().erase(classID);
  else
    Readers()[classID] = reader;
}
