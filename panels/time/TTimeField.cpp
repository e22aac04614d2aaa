/*
 * Holds what the sub-fields of the date display share: drawing, clicking, the wheel, and two ways
 * of changing the time. One way edits the display's local record, which the display then commits;
 * the other moves the Julian date directly and only reloads the display. The result of AddOne and
 * SubtractOne tells the wheel handler which way was taken. Drags are measured from the date at
 * which the tracker started, and after each change the display reloads its records so that its
 * fields agree.
 */
#include "panels/time/TTimeField.h"

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "framework/StPaneGLOrigin.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimeTracker.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"
#include "location/TLocation.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr char kHarborviewEdition = 'i';
constexpr UInt32 kStateActive = 1;
constexpr UInt32 kStateInactiveUnavailable = 8;

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kDimmed{0x7FFF, 0x7FFF, 0x7FFF};
// The LCD form's text: dark ink on the light face; the keyboard target light on a dark cell,
// as the reversed digit strips draw it.
const RGBColor kLCDTargetCell{0x2929, 0x3D3D, 0x2929};
const RGBColor kLCDTargetInk{0xDCDC, 0xEEEE, 0xCCCC};

bool IsHarborview() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetProductChar() == kHarborviewEdition;
}

}  // namespace

TTimeField::TTimeField(const SPaneInfo& info, LCommander* superCommander, UInt16 fontID, bool lcdDigit,
                       bool smallLCD, TEditTimeView* view)
    : TField(info, superCommander), fEditTimeView(view), fFontID(fontID), fIsLCDDigit(lcdDigit), fSmallLCD(smallLCD) {
  if (view != nullptr) PutInside(view);
}

// DrawSelf stores the text it draws, so this compares the present text with what is on the screen
// and lets an unchanged field be skipped.
bool TTimeField::HasChangedSinceLastDraw() const {
  LStr255 now;
  GetTimeDescriptor(now);
  return LString::CompareBytes(now.ConstTextPtr(), fLastDrawnText.ConstTextPtr(), now.Length(),
                               fLastDrawnText.Length()) != 0;
}

bool TTimeField::IsUniversalMode() const { return fEditTimeView != nullptr && fEditTimeView->IsUniversalMode(); }

const OstrelDateTimeRec* TTimeField::ShownRecord() const {
  if (fEditTimeView == nullptr) return nullptr;
  return IsUniversalMode() ? &fEditTimeView->GetUniversalDateTime() : &fEditTimeView->GetLocalDateTime();
}

// Edits go to the local record even in universal mode, where ShownRecord returns the other one.
OstrelDateTimeRec* TTimeField::LocalRecord() const {
  return fEditTimeView != nullptr ? &fEditTimeView->GetLocalDateTime() : nullptr;
}

// Only a single digit is padded: 7 becomes "07", while 12 and -3 stay as they are.
LStr255 TTimeField::Decimal(long value, bool leadingZero) {
  LStr255 text(value);
  if (leadingZero && value >= 0 && value <= 9) {
    LStr255 padded("0");
    padded += text;
    return padded;
  }
  return text;
}

// Crossing the era costs one extra year because there is no year 0: 5 moved by -10 gives -5 and
// then -6, and -3 moved by 5 gives 2 and then 3.
SInt32 TTimeField::AddYears(SInt32 year, SInt32 delta) {
  SInt32 result = year + delta;
  // Historical numbering: 1 BC (-1) is followed by AD 1.
  if (year > 0 && result <= 0) --result;
  if (year < 0 && result >= 0) ++result;
  if (result == 0) result = delta >= 0 ? 1 : -1;
  return result;
}

bool TTimeField::StepSituationDate(double days) {
  if (fEditTimeView == nullptr) return false;
  TSituation* situation = fEditTimeView->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return false;
  fEditTimeView->CommitJulianDate(situation->GetTime()->GetJulianDate() + days);
  fEditTimeView->LoadCache();
  // False tells the caller that there is nothing left to commit. A true here would make the wheel
  // handler write the local record back over the date just set.
  return false;
}

void TTimeField::DragTo(TTimeTracker* tracker, double days) {
  if (fEditTimeView == nullptr || tracker == nullptr) return;
  TSituation* situation = tracker->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  // The days count from the start of the drag, not from the last callback, so returning the mouse
  // to the press point brings back the starting date.
  tracker->SetDate(tracker->GetStartJulianDate() + days);
  fEditTimeView->LoadCache();
  fEditTimeView->ImmediatelyDrawChangedFields(false);
}

void TTimeField::DrawSelf() {
  // The text is stored as it is drawn; HasChangedSinceLastDraw relies on this.
  GetTimeDescriptor(fLastDrawnText);
  Rect frame;
  CalcLocalFrameRect(frame);
  // A field that is inactive or disabled is drawn in the unavailable state.
  const bool usable = IsActive() && IsEnabled();
  const UInt32 state = usable ? kStateActive : kStateInactiveUnavailable;
  const bool target = IsTarget();
  if (fIsLCDDigit) {
    if (fSmallLCD)
      DrawSmallLCD(fLastDrawnText, &frame, target, state);
    else
      DrawLargeLCD(fLastDrawnText, &frame, target, state);
    return;
  }
  const FRect box(frame.top, frame.left, frame.bottom, frame.right);
  const RGBColor* ink = &kBlack;
  // The LCD's text is the theme's: dark green on the default LCD, the theme's own pale
  // colour on a theme that dresses the windows in its own dark face.
  RGBColor lcdInk;
  TThemeManager::GetThemeFontColour(lcdInk);
  const bool editText = fEditTimeView != nullptr && fEditTimeView->IsEditTextForm();
  // In the edit-text form the highlight supplies the background, so the target's ink is white on
  // an active field and black on an inactive one. The dimmed ink is chosen last and overrides
  // both.
  if (editText) {
    CheckHighlight();
    if (target) ink = IsActive() ? &kWhite : &kBlack;
    if (!usable) ink = &kDimmed;
  } else if (target) {
    // The dark cell has to be painted before the text, which is drawn over it in the light ink.
    gGDI.RGBForeColor(&kLCDTargetCell);
    gGDI.PaintRect(box);
    ink = &kLCDTargetInk;
  } else {
    ink = usable ? &lcdInk : &kDimmed;
  }
  // Right-aligned in the field, on one line.
  gGDI.RGBForeColor(ink);
  gGDI.DrawThemeTextBox(fLastDrawnText, &frame, UInt16(fFontID), state, -1, false, 0);
  gGDI.RGBForeColor(&kBlack);
}

void TTimeField::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (IsHarborview()) return;
  // A first click goes to the tracker and may become a drag. Only from the second click on is the
  // time set to now.
  if (LPane::sClickCount < 2) {
    TSituation* situation = fEditTimeView != nullptr ? fEditTimeView->GetSituation() : nullptr;
    const Point p = mouseDown.whereLocal;
    TTimeTracker tracker(QDPoint(p.v, p.h), this, situation, this, kDragDeadZone);
    tracker.TrackIt();
    if (!tracker.HasMovedTime()) TField::ClickSelf(mouseDown);
    return;
  }
  if (fEditTimeView == nullptr) return;
  TSituation* situation = fEditTimeView->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  // Now, flowing in real time, as one undoable change.
  situation->GetTime()->SetToSystemTimeViaValueList(situation, true, false);
  // The keyboard target moves to the commander above the display before the new time is loaded.
  if (LCommander* super = fEditTimeView->GetSuperCommander()) SwitchTarget(super);
  fEditTimeView->LoadCache();
  fEditTimeView->ImmediatelyDrawChangedFields(false);
}

bool TTimeField::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32 delta) {
  if (delta == 0) return false;
  const bool changed = delta > 0 ? AddOne() : SubtractOne();
  if (fEditTimeView == nullptr) return true;
  // Only a step that edited the local record needs writing. Steps of the Julian date return false
  // because they are already committed, and both kinds then reload and redraw.
  if (changed) fEditTimeView->WriteCache(true);
  fEditTimeView->LoadCache();
  fEditTimeView->ImmediatelyDrawChangedFields(false);
  // The sky follows.
  if (TScene* scene = fEditTimeView->GetScene()) scene->Refresh();
  return true;
}

double TTimeField::TrackerStartDate(TTimeTracker* tracker) { return tracker->GetStartJulianDate(); }

bool TTimeField::LocalRecordOf(double julianDate, OstrelDateTimeRec& out) const {
  if (fEditTimeView == nullptr) return false;
  TSituation* situation = fEditTimeView->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return false;
  TLocation* location = situation->GetLocation();
  // The local delta is in days and is added to the universal date. Without a location the
  // universal date itself serves as local time.
  const double local = location != nullptr ? julianDate + location->GetLocalDelta() : julianDate;
  UTimeUtilities::Julian2Civil(local, out);
  return true;
}

// The way back from LocalRecordOf: DragRecord turns the starting date into a record, lets the edit
// change it, and has it turned into a date here.
void TTimeField::SetDateFromLocalRecord(TTimeTracker* tracker, const OstrelDateTimeRec& record) {
  if (fEditTimeView == nullptr || tracker == nullptr) return;
  TSituation* situation = tracker->GetSituation();
  if (situation == nullptr) return;
  TLocation* location = situation->GetLocation();
  // The location converts from its own civil time; without one the record is read as universal
  // time, matching LocalRecordOf.
  tracker->SetDate(location != nullptr ? location->Civil2Julian(record) : UTimeUtilities::Civil2Julian(record));
  fEditTimeView->LoadCache();
  fEditTimeView->ImmediatelyDrawChangedFields(false);
}
