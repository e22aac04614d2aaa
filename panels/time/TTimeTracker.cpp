#include "panels/time/TTimeTracker.h"

#include <algorithm>
#include <limits>

#include "document/TSituation.h"
#include "panels/time/TTimeTrackerCallbackMixin.h"
#include "scene/TScene.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TFlowingTime.h"

namespace {

// The date of a change list, and the undo texts of a change of date.
constexpr short kTimeKeys = 10090;
constexpr short kJulianDateKey = 1;
constexpr short kRedoTexts = 11000;
constexpr short kTimeChangeText = 19;

TValueList* DateList(double julianDate) {
  auto* list = new TValueList(1, 2);
  list->SetDouble(kTimeKeys, kJulianDateKey, julianDate, 1, 18, false);
  return list;
}

}  // namespace

TTimeTrackerCallbackMixin::~TTimeTrackerCallbackMixin() = default;

TTimeTracker::TTimeTracker(QDPoint start, LPane* pane, TSituation* situation, TTimeTrackerCallbackMixin* callback,
                           short deadZone)
    : TTracker(start, pane), fSituation(situation), fCallback(callback), fDeadZone(deadZone), fLastH(start.h) {}

short TTimeTracker::OffsetOfDistance(long distance, short deadZone) {
  long offset = 0;
  if (distance > deadZone) offset = distance - deadZone;
  if (distance < -deadZone) offset = distance + deadZone;
  return short(std::clamp<long>(offset, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

void TTimeTracker::StartTracking() {
  fMovedTime = false;
  fSetDate = false;
  fStartJulianDate = 0.0;
  if (fSituation != nullptr && fSituation->GetTime() != nullptr) fStartJulianDate = fSituation->GetTime()->GetJulianDate();
}

void TTimeTracker::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char) {
  if (fSituation == nullptr || fCallback == nullptr) return;
  if (current.h == fLastH) return;
  fLastH = current.h;
  const short offset = OffsetOfDistance(long(current.h) - long(start.h), fDeadZone);
  if (offset != 0) {
    fCallback->TimeTrackerCallback(this, offset);
    fMovedTime = true;
    DrawScene();
    return;
  }
  // Back inside the dead zone: the time goes back to where the drag started.
  TFlowingTime* time = fSituation->GetTime();
  if (time != nullptr && time->GetJulianDate() != fStartJulianDate) {
    fCallback->TimeTrackerCallback(this, 0);
    DrawScene();
  }
}

void TTimeTracker::SetDate(double julianDate) {
  if (fSituation == nullptr) return;
  fSetDate = true;
  TValueList* list = DateList(julianDate);
  fSituation->ResetDocumentTimer();
  fSituation->ExecuteValueList(list, true, false, true);
}

void TTimeTracker::StopTracking() {
  if (!fSetDate || fSituation == nullptr || fSituation->GetTime() == nullptr) return;
  const double end = fSituation->GetTime()->GetJulianDate();
  if (end == fStartJulianDate) return;
  // The change as the undo history keeps it: the end date, with the start date as the
  // value it replaced (the date is already there; reading it again changes nothing).
  TValueList* change = DateList(end);
  TValueList* before = DateList(fStartJulianDate);
  fSituation->ExecuteValueListWithUndo(change, kRedoTexts, kTimeChangeText, false, false, before);
}

void TTimeTracker::DrawScene() {
  for (TScene* scene : TScene::GetSceneList()) {
    if (scene->GetSituation() == fSituation) {
      // At once: the tracking loop runs no frames of its own.
      scene->DrawForZoomEtc(TScene::kAnimationDrawing);
      return;
    }
  }
}
