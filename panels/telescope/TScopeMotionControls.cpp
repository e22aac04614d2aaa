/*
 * Turns presses on the arrow buttons into telescope motion, delays the saving of the slew limits,
 * animates panel changes and draws the telescope's status text. A press reads the current settings
 * and either computes one nearby target and slews there, or starts a motion that runs until
 * tracking ends. The buttons take the telescope's last reported place from the owning panel, and
 * reach the telescope through the plug-in layer. The limits trigger calls back into that same
 * panel once its delay has run out.
 */
#include "panels/telescope/TScopeMotionControls.h"

#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/strings/UStrings.h"
#include "panels/telescope/TAdvancedTelescopePanel.h"
#include "panels/telescope/TelescopeControls.h"
#include "platform/EventLoop.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "projection/TProjector.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

using namespace telescope_controls;

// ---------------------------------------------------------------- TScopeControlButton

TScopeControlButton::TScopeControlButton(LStream* stream) : TTextureButton(stream) {}

// The pane ID alone decides the direction, so a button's ID in its layout resource must be one of
// these four. Another ID gives kCVMotionStop, which makes a nudge aim at the current place itself.
std::int32_t TScopeControlButton::DirectionOf(PaneIDT id) {
  switch (id) {
    case 'MvUp': return kCVMotionUp;
    case 'Down': return kCVMotionDown;
    case 'Left': return kCVMotionLeft;
    case 'Righ': return kCVMotionRight;
    default: return kCVMotionStop;
  }
}

// Choice 1 fits the rate to the field of view, whose diagonal is in radians; the limits are 30, 10
// and 2 degrees. A field of 20 by 15 degrees has a diagonal of 25 and gets rate 3, while one of 5
// degrees passes all three tests and gets rate 2. The other choices are fixed rates and ignore the
// diagonal.
std::int32_t TScopeControlButton::RateOf(std::int32_t choice, double diagonal) {
  switch (choice) {
    case 1:
      if (diagonal >= 0.5235987755982988) return 4;
      if (diagonal >= 0.17453292519943295) return 3;
      if (diagonal < 0.03490658503988659) return 1;
      return 2;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 3;
  }
}

// Converts the step to radians from arcseconds (1), arcminutes (2) or degrees (3). A step of 30 in
// unit 2 gives about 0.0087, half a degree. An unknown unit gives 0, which the nudge treats as no
// displacement.
double TScopeControlButton::NudgeStep(double step, std::int32_t unit) {
  switch (unit) {
    case 1: return step * 4.84813681109536e-06;
    case 2: return step * 0.0002908882086657216;
    case 3: return step * 0.017453292519943295;
    default: return 0.0;
  }
}

bool TScopeControlButton::TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) {
  // The action comes before the inherited tracking, so motion begins on the press and not on the
  // release.
  ExecuteScopeButtonPressed();
  return TTextureButton::TrackHotSpot(hotSpot, localWhere, modifiers);
}

void TScopeControlButton::HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) {
  // Pressed-looking for as long as the mouse is held, inside or out.
  if (IsEnabled() && currentlyInside != previouslyInside) Draw(nullptr);
  (void)hotSpot;
}

void TScopeControlButton::DoneTracking(SInt16 hotSpot, bool goodTrack) {
  // Continuous motion has no end of its own, so the stop goes out whatever goodTrack says;
  // otherwise releasing outside the button would leave the telescope moving. A nudge is a finished
  // slew request and needs no stop.
  if (TTelescopeServices::Get().GetSettings().motionMode == 1) {
    PScopeMotion stop{kCVMotionStop, kCVStopRate};
    UPlugins::DoTelescopeMotion(&stop);
  }
  TTextureButton::DoneTracking(hotSpot, goodTrack);
  Refresh();
}

void TScopeControlButton::ExecuteScopeButtonPressed() {
  const TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  PScopeMotion motion{DirectionOf(GetPaneID()), kCVStopRate};
  if (fOwner != nullptr) {
    double diagonal = 0.0;
    // Only choice 1 uses the diagonal, so the projector is asked only then. With no scene or
    // projector the diagonal stays 0 and RateOf answers 1, the slowest of its rates.
    if (settings.motionRateChoice == 1) {
      TScene* scene = fOwner->GetScene();
      TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
      if (projector != nullptr) {
        double width = 0.0, height = 0.0;
        projector->GetFieldOfView(width, height, true);
        diagonal = std::sqrt(width * width + height * height);
      }
    }
    motion.rate = RateOf(settings.motionRateChoice, diagonal);
  }
  if (settings.motionMode == 0) DoScopeMotionNudge(&motion);
  else if (settings.motionMode == 1) UPlugins::DoTelescopeMotion(&motion);
}

void TScopeControlButton::DoScopeMotionNudge(PScopeMotion* motion) {
  if (fOwner == nullptr || motion == nullptr || fOwner->GetDisplayedRightAscension() == kNoValue) return;
  const TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  const double step = NudgeStep(settings.nudgeStep, settings.nudgeUnit);
  // The square is centred on the telescope, so its side is twice the step and the middle of each
  // edge lies one step away. With a step of 1 degree the square is 2 degrees wide, and Up (u 0.5,
  // v 0) lands 1 degree from the centre. The side is capped at a full circle.
  const double size = step <= std::numbers::pi ? 2.0 * step : 2.0 * std::numbers::pi;
  const TCartesian centre(TPolar(fOwner->GetDisplayedRightAscension(), fOwner->GetDisplayedDeclination(), 1.0));
  TSphereRect rect(centre, size, size, 0.0);
  double u = 0.5, v = 0.5;
  switch (motion->direction) {
    case kCVMotionUp: v = 0.0; break;
    case kCVMotionDown: v = 1.0; break;
    case kCVMotionLeft: u = 0.0; break;
    case kCVMotionRight: u = 1.0; break;
    default: break;
  }
  TCartesian target = centre;
  // For a zero step the target remains the centre, and the slew request then names the present
  // place.
  if (step > 0.0) rect.GetInterpolatedPoint(u, v, target);
  PGaze gaze{};
  // The record is filled from the scene first, and the target's coordinates then overwrite its
  // place; the other order would lose the target.
  UPlugins::FillInGazeRecord(fOwner->GetScene(), gaze);
  const TPolar place(target);
  gaze.rightAscension = place.phi;
  gaze.declination = place.theta;
  // The target's altitude, for the limit check.
  if (TScene* scene = fOwner->GetScene(); scene != nullptr && scene->GetSituation() != nullptr) {
    TCartesian local;
    scene->GetSituation()->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, target, local);
    const TPolar horizon(local);
    gaze.altitude = horizon.theta;
    // The local longitude runs opposite to azimuth, hence the subtraction: a phi of a quarter turn
    // becomes three quarters. The remainder turns the full circle that a phi of 0 would give back
    // into 0.
    gaze.azimuth = std::fmod(2.0 * std::numbers::pi - horizon.phi, 2.0 * std::numbers::pi);
  }
  // The check needs the altitude and azimuth set above, and a refusal ends the nudge before the
  // plug-in is called.
  if (!UPlugins::CheckIsSlewTargetWithinUserLimits(gaze, true)) return;
  if (TPlugin* telescope = TPlugin::sTelescopeController) telescope->DoOperation(kCVSlewOp, &gaze);
}

void TScopeControlButton::DrawPlain(const Rect& frame, bool pressed, bool active) {
  const FRect box(float(frame.top) + 1.0f, float(frame.left) + 1.0f, float(frame.bottom) - 1.0f,
                  float(frame.right) - 1.0f);
  const RGBColor fill = pressed ? RGBColor{0x8888, 0x8888, 0x8888} : RGBColor{0xDDDD, 0xDDDD, 0xDDDD};
  const RGBColor ink = active ? RGBColor{0, 0, 0} : RGBColor{0x9999, 0x9999, 0x9999};
  gGDI.RGBForeColor(&fill);
  gGDI.PaintRect(box);
  gGDI.RGBForeColor(&ink);
  gGDI.FrameRect(box);
  const char* label = "";
  switch (DirectionOf(GetPaneID())) {
    case kCVMotionUp: label = "N"; break;
    case kCVMotionDown: label = "S"; break;
    // East is on the left because the sky is seen from inside, with north up.
    case kCVMotionLeft: label = "E"; break;
    case kCVMotionRight: label = "W"; break;
    default: break;
  }
  const LStr255 text(label);
  const SInt32 width = gGDI.StringWidth(text);
  gGDI.MoveTo(frame.left + (frame.right - frame.left) / 2 - width / 2, frame.bottom - (frame.bottom - frame.top) / 2 + 5);
  gGDI.DrawString(text);
}

void TScopeControlButton::DrawActive(const Rect& frame) {
  // The picture is loaded on first use. If loading fails the button is drawn plainly, and the load
  // is tried again at the next draw.
  if (fNormal.IsLoaded() || fNormal.Load(fNormalName)) TTextureButton::DrawActive(frame);
  else DrawPlain(frame, false, true);
}

void TScopeControlButton::DrawPressed(const Rect& frame) {
  if (fPressedPicture.IsLoaded() || fPressedPicture.Load(fPressedName)) TTextureButton::DrawPressed(frame);
  else DrawPlain(frame, true, true);
}

void TScopeControlButton::DrawInactive(const Rect& frame) {
  if (fInactive.IsLoaded() || fInactive.Load(fInactiveName)) TTextureButton::DrawInactive(frame);
  else DrawPlain(frame, false, false);
}

// ---------------------------------------------------------------- TScopeLimitsTrigger

TScopeLimitsTrigger::TScopeLimitsTrigger(TAdvancedTelescopePanel* owner, std::int32_t delayTicks)
    : LPeriodical(false), fOwner(owner), fDelay(delayTicks) {}

// Arming again before the deadline moves it later, so a run of quick edits ends in a single save.
void TScopeLimitsTrigger::Arm() {
  fDeadline = TickCount() + UInt32(fDelay);
  // Zero means not armed, so a sum that wraps round to exactly 0 is moved on by one tick.
  if (fDeadline == 0) fDeadline = 1;
  StartRepeating(0.1);
}

void TScopeLimitsTrigger::SpendTime(const EventRecord&) {
  // The signed difference keeps the comparison right when the tick counter wraps: with a deadline
  // of 5 and a count of 0xFFFFFFFE it is -7, so the wait goes on.
  if (fDeadline == 0 || std::int32_t(TickCount() - fDeadline) < 0) return;
  // Disarmed before the callback, so that an Arm made during it would not be wiped out afterwards.
  fDeadline = 0;
  StopRepeating();
  if (fOwner != nullptr) fOwner->ResetSlewLimitPrefs();
}

// ---------------------------------------------------------------- TAnimatedMultiPanelView

TAnimatedMultiPanelView::TAnimatedMultiPanelView(LStream* stream) : LMultiPanelView(stream) {}

LView* TAnimatedMultiPanelView::ShowPanel(UInt16 index) {
  // Nobody would see the animation in a hidden view, so the enclosing view's size is left alone
  // here.
  if (!IsVisible()) return LMultiPanelView::ShowPanel(index);
  LView* panel = CreatePanel(index);
  if (panel == nullptr) return nullptr;
  LView* enclosing = GetSuperView();
  if (enclosing != nullptr) {
    SDimension16 outer, self, inner;
    enclosing->GetFrameSize(outer);
    GetFrameSize(self);
    panel->GetFrameSize(inner);
    // The enclosing view changes by the difference between the new panel and this view. With
    // heights of 300 outside, 100 here and 140 for the panel, the target is 340.
    const SInt32 target = SInt32(outer.height) + inner.height - self.height;
    SInt32 height = outer.height;
    const SInt32 step = std::max<SInt32>(1, enclosing->GetScrollUnit().v);
    while (height != target) {
      // The last step is clipped to land exactly on the target, without which the loop might never
      // end. From 300 to 340 in steps of 16 the heights are 316, 332 and 340.
      height = height < target ? std::min(height + step, target) : std::max(height - step, target);
      enclosing->ResizeFrameTo(outer.width, SInt16(height), true);
      // Each step is shown at once, so the panel is seen growing or shrinking.
      UpdatePort();
      gGDI.QDFlushPortBuffer(nullptr, nullptr);
    }
    enclosing->ResizeFrameTo(outer.width, SInt16(target), true);
  }
  return LMultiPanelView::ShowPanel(index);
}

// ---------------------------------------------------------------- TStatusPane

TStatusPane::TStatusPane(LStream* stream) : LPane(stream) {
  const bool telescope = TPlugin::sTelescopeController != nullptr;
  fText1 = LStr255(kStrings, telescope ? 5 : 3);
  fText2 = LStr255(kStrings, telescope ? 6 : 4);
}

// The order matters to DrawSelf, which sets the first three lines in the emphasized font and gives
// the fourth the remaining space.
void TStatusPane::GetLines(LStr255 lines[4]) const {
  LStr255 value;
  lines[0] = LStr255(kStrings, 7);
  lines[0] += LStr255(" ");
  if (fRightAscension == kNoValue) value = LStr255(kStrings, kNoValueItem);
  else UStrings::RA2String(fRightAscension, value, 1);
  lines[0] += value;
  lines[1] = LStr255(kStrings, 8);
  lines[1] += LStr255(" ");
  if (fDeclination == kNoValue) value = LStr255(kStrings, kNoValueItem);
  else UStrings::Dec2String(fDeclination, value, 1);
  lines[1] += value;
  lines[2] = fText1;
  lines[3] = fText2;
}

void TStatusPane::DrawSelf() {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  LStr255 lines[4];
  GetLines(lines);
  const RGBColor black{0, 0, 0};
  gGDI.RGBForeColor(&black);
  constexpr UInt32 kActive = 1;
  constexpr SInt16 kMostHeight = 1000;
  // The place's two lines, then the first text 10 pixels lower, each in the emphasized small
  // font wrapped to the pane's width; the second text 10 pixels below, in the small font.
  constexpr SInt16 kGapAfter[3] = {0, 10, 10};
  SInt16 top = frame.top;
  for (int i = 0; i < 3; ++i) {
    // The width goes in as the wrapping limit, and the measured height comes back in bounds.v,
    // which sizes the box and moves the next line down. Heights of 14, 14 and 28 from a top of 0
    // put the four lines at 0, 14, 38 and 76.
    Point bounds{kMostHeight, SInt16(frame.right - frame.left)};
    SInt16 baseline = 0;
    gGDI.GetThemeTextDimensions(lines[i], TOstrelGDI::kThemeSmallEmphasizedSystemFont, kActive, true, bounds, baseline);
    const Rect box{top, frame.left, SInt16(top + bounds.v), frame.right};
    gGDI.DrawThemeTextBox(lines[i], &box, TOstrelGDI::kThemeSmallEmphasizedSystemFont, kActive, 0, false, 0);
    top = SInt16(top + bounds.v + kGapAfter[i]);
  }
  const Rect last{top, frame.left, frame.bottom, frame.right};
  gGDI.DrawThemeTextBox(lines[3], &last, TOstrelGDI::kThemeSmallSystemFont, kActive, 0, false, 0);
}
