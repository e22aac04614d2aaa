// Locking and moving the gaze: the user's lock recorded as a change list (and so undoable and
// forwarded like every other change), pans by key as locks onto bare directions, the pans to
// the cardinal points and the zenith, and the questions the locations ask of the view.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "document/TScrollAction.h"
#include "document/TSituation.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "location/TLocation.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/EventLoop.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "layers/TLayer.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/stars/TStarSelection.h"
#include "ui/alerts/UModalDialogs.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TClipper.h"
#include "render/TOstrelGDI.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TScene.h"
#include "scene/TSceneMotionPreferences.h"
#include "scene/TSceneQuestion.h"
#include "scene/THideHorizonBeforeCenteringCompletion.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"
#include "selection/TSpotSelection.h"

namespace {

using namespace scenekeys;

// Undo and redo texts of the view's changes (lists 11000 and 11001).
constexpr short kViewUndoStrings = 11000;
constexpr short kKeyPanTextItem = 50;
constexpr short kAnimatedPanTextItem = 53;

// The key commands that pan the gaze and those that pan to the cardinal points.
constexpr long cmd_PanUp = 6107;
constexpr long cmd_PanDown = 6108;
constexpr long cmd_PanLeft = 6109;
constexpr long cmd_PanRight = 6110;
constexpr long cmd_PanNorth = 6111;
constexpr long cmd_PanSouth = 6112;
constexpr long cmd_PanEast = 6113;
constexpr long cmd_PanWest = 6114;
constexpr long cmd_PanZenith = 6124;

// A best view this many times the present area is worth zooming to.
constexpr double kAutoZoomAreaRatio = 10.0;
// Cardinal pans look this high (25 degrees); the zenith pan stops 1e-5 radian short of the
// pole, where the altitude-azimuth frame has no longitude.
constexpr double kCardinalAltitude = 0.4363323129985824;
constexpr double kZenithAltitude = 1.5707863267948965;
// Holding Option pans by a fifth of the step; a pan is at most two fields.
constexpr double kFinePanFactor = 0.2;
constexpr double kLargestPanFraction = 2.0;


// The question about an object below the horizon (string list 10265).
constexpr SInt16 kBelowHorizonStrings = 10265;
constexpr SInt16 kHideHorizonButton = 4;
constexpr SInt16 kUnnamedObjectItem = 5;
constexpr SInt16 kGoToTransitButton = 6;
constexpr SInt16 kBelowTitleTimes = 7;
constexpr SInt16 kBelowMessageTimes = 8;
constexpr SInt16 kBelowTitleNoTimes = 9;
constexpr SInt16 kBelowMessageNoTimes = 10;
constexpr SInt16 kBelowTitleTransit = 11;
constexpr SInt16 kBelowMessageTransit = 12;
constexpr SInt16 kNeverRisesTitle = 13;
constexpr SInt16 kNeverRisesMessage = 14;
constexpr SInt16 kNeverRisesTitleTessary = 16;
constexpr SInt16 kNeverRisesMessageTessary = 17;
// Rise, transit and set are looked for about this far ahead (days).
constexpr double kRiseSetLookAhead = 0.5;

// Replaces the first occurrence of the mark; nothing when there is none.
void ReplaceFirst(LStr255& text, const char* mark, const LStr255& by) {
  const UInt8 length = UInt8(std::strlen(mark));
  const UInt8 at = text.Find(mark, length);
  if (at == 0) return;
  text.Replace(at, length, by.ConstTextPtr(), by.Length());
}

// A spot of the sky: the direction made unit length (through Cartesian and back), no sizes.
TSpotSelection* MakeSpot(const TPolar& direction, CoordinateSystemEnum system) {
  TPolar unit(TCartesian(TPolar(direction.phi, direction.theta, 1.0)));
  return new TSpotSelection(unit, system, -1.0, -1.0);
}

}  // namespace

void TScene::LockWindowPoint(FPoint point) {
  if (!fProjector) return;
  TCartesian direction;
  fProjector->Window2Orientation(point, direction);
  SetLocked(MakeSpot(TPolar(direction), GetSystemOfOrientation()), kZoomStateKeep, false, false);
}

void TScene::LockSelectionUndoable(TSelection* selection, short undoIndex, EZoomState zoom, unsigned char animate,
                                   unsigned char select, unsigned char checkObscured, unsigned char undoable) {
  if (selection == nullptr) return;
  const double now = GetFlowingTime() != nullptr ? GetFlowingTime()->GetJulianDate() : 0.0;
  // Centring keeps the field unless the object's best view is over ten times the view's area:
  // a constellation or the Milky Way found while zoomed in is widened to. A small object is
  // only centred (the magnify commands zoom to it), and a star never changes the field.
  if (zoom == kZoomStateKeep && fProjector && dynamic_cast<const TStarSelection*>(selection) == nullptr) {
    double width = 0.0;
    double height = 0.0;
    fProjector->GetFieldOfView(width, height, true);
    double bestWidth = width;
    double bestHeight = height;
    selection->GetBestFieldOfView(this, bestWidth, bestHeight);
    const double area = width * height;
    if (area > 0.0 && bestWidth * bestHeight / area > kAutoZoomAreaRatio) zoom = kZoomStateZoom;
  }
  if (checkObscured && fSituation != nullptr && fSituation->IsSelectionObscured(selection)) {
    AskAboutObjectBelowHorizon(selection, undoIndex, zoom, animate, select, undoable, now);
    return;
  }
  if (LWindow* window = GetRecordedWindow()) window->Select();
  SetLockedViaValueList(selection->Clone(), zoom, animate, 1, select, 0, 0, undoable, kViewUndoStrings, undoIndex);
}

void TScene::AskAboutObjectBelowHorizon(TSelection* selection, short undoIndex, EZoomState zoom,
                                        unsigned char animate, unsigned char select, unsigned char undoable,
                                        double now) {
  const TProduct* edition = TProduct::GetProduct(true);
  // The times are looked for about half a day ahead, in the hidden calculating situation
  // (the user's clock never moves); each starts as the present.
  double rise = now;
  double transit = now;
  double set = now;
  bool found = false;
  if (TSituation* calculating = TSituation::GetCalculatingSituation();
      calculating != nullptr && calculating->GetTime() != nullptr) {
    if (calculating != fSituation) calculating->SynchronizeWith(fSituation);
    calculating->GetTime()->SetJulianDate(now + kRiseSetLookAhead);
    found = selection->GetRiseSetTransit(calculating, rise, transit, set, TSelection::kOwnHorizon, 0) ==
            TSelection::kRisesAndSets;
  }
  const bool toggling = edition->HasHorizonToggling();

  struct Question {
    SInt16 title, message, button1, button2, button3;
    bool answered;
  };
  constexpr SInt16 kStandard = UAskUser::kStandardButton;
  constexpr SInt16 kNone = UAskUser::kNoButton;
  Question question{};
  if (found && toggling)
    question = {kBelowTitleTimes, kBelowMessageTimes, kHideHorizonButton, kStandard, kGoToTransitButton, true};
  else if (found)
    question = {kBelowTitleTransit, kBelowMessageTransit, kGoToTransitButton, kStandard, kNone, true};
  else if (toggling)
    question = {kBelowTitleNoTimes, kBelowMessageNoTimes, kHideHorizonButton, kStandard, kNone, true};
  else if (edition->GetProductChar() == 'k')
    question = {kNeverRisesTitleTessary, kNeverRisesMessageTessary, kStandard, kNone, kNone, false};
  else
    question = {kNeverRisesTitle, kNeverRisesMessage, kStandard, kNone, kNone, false};

  LStr255 title(kBelowHorizonStrings, question.title);
  LStr255 message(kBelowHorizonStrings, question.message);
  if (found) {
    auto put = [&](const char* dateMark, const char* timeMark, double julianDate) {
      double local = julianDate;
      if (fSituation->GetLocation() != nullptr) fSituation->GetLocation()->AdjustTimeToLocal(local);
      LStr255 day;
      UTimeFormatting::Julian2RelativeDate(local, day, 1, 1);
      ReplaceFirst(message, dateMark, day);
      OstrelDateTimeRec civil;
      UTimeUtilities::Julian2Civil(local, civil);
      LStr255 date;
      LStr255 time;
      UTimeFormatting::Civil2String(civil, date, time, 1, UTimeFormatting::kLocalTimeFormat);
      ReplaceFirst(message, timeMark, time);
    };
    put("@R", "@r", rise);
    put("@T", "@t", transit);
  }
  LStr255 altitude;
  // The object's altitude now (radians): its direction turned into the local horizon.
  double below = 0.0;
  if (TCartesian centre; selection->GetCentreFloat(fSituation, centre)) {
    TCartesian local;
    fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, centre, local);
    below = TPolar(local).theta;
  }
  UStrings::Float2DegreesString(std::fabs(below), altitude, 0);
  ReplaceFirst(message, "@A", altitude);
  edition->ReplaceStandardArguments(message);
  LStr255 name;
  selection->GetName(name, fSituation);
  if (name.Length() == 0) name = LStr255(kBelowHorizonStrings, kUnnamedObjectItem);
  ReplaceFirst(title, "*", name);
  ReplaceFirst(message, "*", name);

  // While the question is up no lock changes: the answer makes it.
  LCommander* completion = nullptr;
  if (question.answered)
    completion = new THideHorizonBeforeCenteringCompletion(this, selection, undoIndex, zoom, animate, select,
                                                            undoable, transit);
  SceneQuestion::AskUserSheet(this, kBelowHorizonStrings, title, message, question.button1, question.button2,
                              question.button3, completion);
}

void TScene::SetLockedViaValueList(TSelection* selection, EZoomState zoom, unsigned char animate,
                                   unsigned char /*reveal*/, unsigned char select, unsigned char hideHorizon,
                                   unsigned char noRotation, unsigned char undoable, short undoList,
                                   short undoIndex) {
  std::unique_ptr<TSelection> owned(selection);
  if (fSituation == nullptr) return;
  TValueList* change = new TValueList(1, 2);
  if (selection != nullptr) {
    selection->SetAnimate(animate != 0);
    selection->SetNoRotation(noRotation != 0);
    selection->SetZoomState(zoom);
    selection->WriteToValueList(change, 0);
    if (select) {
      change->SetInt32(kChangeKeys, kSelectionCountKey, 1, 0);
      selection->WriteToValueList(change, 1);
    }
  } else {
    change->SetBoolean(kSelectionKeyStrings, kNoLockedSelectionKey, true, 0);
  }
  // The object is centred with the horizon out of its way.
  if (hideHorizon) HideHorizonInValueList(change);

  if (undoable && zoom != kZoomStateKeep) {
    // The state undo comes back to: the lock (or its absence) and the field as they are now,
    // with the goal no longer zooming. The scene and the situation write their present
    // values under the keys the change names, so undo relocks what was locked before.
    TValueList* old = new TValueList(change);
    old->SetDouble(kSceneKeys, kFieldWidthKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
    old->SetDouble(kSceneKeys, kFieldHeightKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
    old->SetBoolean(kSceneKeys, kFieldAnimateKey, false, 0);
    old->SetBoolean(kSceneKeys, kGoalZoomKey, false, 0);
    // A free view is also turned back to where it looked; a locked one follows its old lock.
    if (fLockedSelection == nullptr) {
      old->SetDouble(kSceneKeys, kGazeAltitudeKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
      old->SetDouble(kSceneKeys, kGazeAzimuthKey, 0.0, kDoubleStyle, kDoubleDigits, 0);
    }
    fSituation->WritePresentValues(old);
    fSituation->ExecuteValueListWithUndo(change, undoList, undoIndex, false, false, old);
  } else {
    fSituation->ExecuteValueList(change, true, false, true);
  }
}

void TScene::ShiftGazeNoUpdate(long command, double percent) {
  SetLocked(nullptr, kZoomStateKeep, false, false);
  if (!fProjector) return;
  const double fraction = std::clamp(percent / 100.0, 0.0, kLargestPanFraction);
  double width = 0.0;
  double height = 0.0;
  fProjector->GetFieldOfView(width, height, true);
  double dLongitude = 0.0;
  double dLatitude = 0.0;
  switch (command) {
    case cmd_PanUp:
      dLatitude = fraction * height;
      break;
    case cmd_PanDown:
      dLatitude = -fraction * height;
      break;
    case cmd_PanLeft:
      dLongitude = -fraction * width;
      break;
    case cmd_PanRight:
      dLongitude = fraction * width;
      break;
    default:
      break;
  }
  const UInt16 modifiers = GetCurrentKeyModifiers();
  if ((modifiers & optionKey) != 0) {
    dLongitude *= kFinePanFactor;
    dLatitude *= kFinePanFactor;
  }
  TPolar gaze;
  fProjector->GetGazePolarRaw(gaze);
  gaze.phi += dLongitude;
  gaze.theta += dLatitude;
  TLocalizer* localizer = fProjector->GetLocalizer();
  const CoordinateSystemEnum system =
      localizer != nullptr ? localizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
  TSpotSelection* spot = MakeSpot(gaze, system);

  if ((modifiers & controlKey) != 0) {
    std::unique_ptr<TSelection> held(spot);
    LockSelectionUndoable(spot, kAnimatedPanTextItem, kZoomStateZoom, gSceneMotionPreferences.fAnimatedCentring, 0,
                          0, 1);
    return;
  }
  const bool animate = TProduct::GetProduct(true)->GetIsADriftmarkProduct();
  spot->SetAnimate(animate);
  SetLockedViaValueList(spot, kZoomStateKeep, animate, 0, 0, 0, 0, 0, kViewUndoStrings, kKeyPanTextItem);
}

void TScene::ShiftGazeUpdate(long command, double percent) {
  if (fSituation != nullptr && fProjector && fSituation->GetLastActionKind() != kScrollActionClassID) {
    TPolar gaze;
    fProjector->GetGazePolarAltAz(gaze);
    TSelection* locked = fLockedSelection != nullptr ? fLockedSelection->Clone() : nullptr;
    fSituation->PostCVAction(new TScrollAction(this, gaze, locked, kViewUndoStrings, kPanTextItem, true));
  }
  if (!SetUpScreenForZoomEtc()) return;
  ShiftGazeNoUpdate(command, percent);
  fDrawingMethod = kNormalDrawing;
  Draw(nullptr);
  gGDI.SetToPane(this);
  DoneDrawing(fZoomEtcRect, fZoomEtcOrigin);
}

void TScene::PanToCardinalPoint(long command) {
  if (!fProjector) return;
  // The altitude-azimuth frame's longitude runs against the azimuth: east is 3π/2.
  TPolar direction(0.0, 0.0, 1.0);
  switch (command) {
    case cmd_PanNorth:
      direction = TPolar(0.0, kCardinalAltitude, 1.0);
      break;
    case cmd_PanSouth:
      direction = TPolar(kPi, kCardinalAltitude, 1.0);
      break;
    case cmd_PanEast:
      direction = TPolar(3.0 * kPi / 2.0, kCardinalAltitude, 1.0);
      break;
    case cmd_PanWest:
      direction = TPolar(kPi / 2.0, kCardinalAltitude, 1.0);
      break;
    case cmd_PanZenith: {
      TPolar gaze;
      fProjector->GetGazePolarAltAz(gaze);
      direction = TPolar(gaze.phi, kZenithAltitude, 1.0);
      break;
    }
    default:
      break;
  }
  std::unique_ptr<TSelection> spot(MakeSpot(direction, kLocalCoordinates));
  LockSelectionUndoable(spot.get(), kAnimatedPanTextItem, kZoomStateZoom, gSceneMotionPreferences.fAnimatedCentring,
                        0, 0, 1);
  ImmediateUpdate();
}

bool TScene::AllSkyFlipCheck(unsigned char useVisibility, unsigned char offerToHide) {
  if (TOpenGLDrawer::sRectangularTexturesAvailable) return true;
  auto* layer = fSituation != nullptr ? dynamic_cast<TAllSkyImageLayer*>(fSituation->FindLayer(kAllSkyImageID)) : nullptr;
  if (layer == nullptr) return true;
  const bool shows = useVisibility ? layer->IsVisible() : layer->ShouldDisplay(0);
  TAllSkyImageDI* data = layer->GetDataInterface();
  if (!shows || data == nullptr || !data->AllSkyImageFolderExists() || !data->Using3DPerspective()) return true;
  constexpr SInt16 kAlertStrings = 10032;
  constexpr SInt16 kTitleItem = 67;
  const LStr255 title(kAlertStrings, kTitleItem);
  if (offerToHide) {
    // A mirror command: hide the image, or keep it and stay unmirrored.
    constexpr SInt16 kHideMessageItem = 68, kHideButtonItem = 69, kCancelButtonItem = 70;
    const bool hide = UModalDialogs::AskUser(1, kAlertStrings, title, LStr255(kAlertStrings, kHideMessageItem),
                                             kHideButtonItem, kCancelButtonItem, UModalDialogs::kNoButton,
                                             nullptr) == UModalDialogs::kAnswerOK;
    if (hide) layer->GetAllSkyOptions()->SetLayerOnImmediate(false);
    return hide;
  }
  // Switching the image on: stop mirroring, or leave the image off.
  constexpr SInt16 kUnflipMessageItem = 71, kUnflipButtonItem = 72, kKeepButtonItem = 73;
  const bool unflip = UModalDialogs::AskUser(1, kAlertStrings, title, LStr255(kAlertStrings, kUnflipMessageItem),
                                             kUnflipButtonItem, kKeepButtonItem, UModalDialogs::kNoButton,
                                             nullptr) == UModalDialogs::kAnswerOK;
  if (unflip) {
    SetFlip(TAllSkyImageLayer::kNoFlip);
    RefreshInvalidate();
  }
  return unflip;
}

void TScene::DestroyPlanetLocksIfUpHigh(double /*elevation*/) {}

bool TScene::IsAnimating() {
  if (fSituation != nullptr && fSituation->GetGoalLocation() != nullptr) return true;
  return !fGazeZoomGoal.IsGoalAttained(this);
}
