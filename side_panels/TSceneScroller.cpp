#include "side_panels/TSceneScroller.h"

#include <cmath>

#include "document/TScrollAction.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LScrollBar.h"
#include "framework/URegistrar.h"
#include "platform/Resources.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TSkyScrollbar.h"
#include "side_panels/TTabSlideMessage.h"

namespace {

constexpr PaneIDT kScenePane = 'SkyV';
constexpr PaneIDT kTimeDisplayPane = 'TimD';
constexpr PaneIDT kLocationDisplayPane = 'LocD';
constexpr PaneIDT kDividerPane = 'Divi';
constexpr PaneIDT kBarViewPane = 'ScGL';
constexpr SInt32 kProjectorReplaced = 10015;
// The menu texts of 7003: string list 10175, "Hide Scroll Bars" and "Show Scroll Bars".
constexpr SInt16 kMenuTexts = 10175;
constexpr SInt16 kHideBarsText = 1;
constexpr SInt16 kShowBarsText = 2;
constexpr SInt16 kViewUndoStrings = 11000;  // redo texts; the undo texts are list 11001
// The bottom bar's two layouts (pixels): what the displays give up below kNarrowWidth.
constexpr SInt16 kLocationShrink = 120;
constexpr SInt16 kTimeShrink = 155;
constexpr SInt16 kBarGrowth = kLocationShrink + kTimeShrink;
constexpr SInt16 kCollapsedLocationWidth = 20;
constexpr SInt16 kAnimationStep = 2;  // pixels a step of showing or hiding the bars

SInt16 Width(const LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  return size.width;
}

// Degrees truncated toward zero, once the rounding of the radians' round trip (30 degrees
// coming back as 29.999999999999996) is taken off.
SInt32 WholeDegrees(double radians) {
  return SInt32(std::trunc(std::round(radians * kDegreesPerRadian * 1e9) / 1e9));
}

// The bars' values of a raw gaze (radians): -altitude and 360 - azimuth, in whole degrees.
SInt32 VerticalValue(double theta) { return -WholeDegrees(theta); }
SInt32 HorizontalValue(double phi) { return 360 - WholeDegrees(modpi2(phi)); }

}  // namespace

TSceneScroller::TSceneScroller(LStream* stream) : LScrollerView(stream) {
  if (stream != nullptr) {
    stream->ReadBoolean();
    stream->ReadBoolean();
  }
}

TSceneScroller::~TSceneScroller() { delete fLockAtDragStart; }

void TSceneScroller::RegisterClass() { URegistrar::RegisterClass<TSceneScroller>(kClassID); }

LScrollBar* TSceneScroller::MakeScrollBar(const SPaneInfo& info, MessageT valueMessage) {
  return new TSkyScrollbar(info, valueMessage);
}

void TSceneScroller::FinishCreateSelf() { LView::FinishCreateSelf(); }

void TSceneScroller::InitializeScroller() {
  LWindow* window = GetWindow();
  fScene = dynamic_cast<TScene*>(window != nullptr ? window->FindPaneByID(kScenePane) : FindPaneByID(kScenePane));
  if (fScene == nullptr) return;
  fScene->AddListener(this);
  // Commands pass from the sky to the scroller (7003), then on to where the sky's went.
  if (fScene->GetSuperCommander() != this) {
    SetSuperCommander(fScene->GetSuperCommander());
    fScene->SetSuperCommander(this);
  }
  InstallView(fScene);
  // The bars draw in the OpenGL view under the sky, beside the bottom bar's displays.
  if (auto* barView = dynamic_cast<LView*>(FindPaneByID(kBarViewPane)); barView != nullptr) {
    for (LScrollBar* bar : {fVerticalBar, fHorizontalBar}) {
      if (bar == nullptr) continue;
      const SPoint32 at = bar->GetPortLocation();
      bar->PutInside(barView);
      const SPoint32 viewAt = barView->GetPortLocation();
      bar->PlaceInSuperImageAt(at.h - viewAt.h, at.v - viewAt.v, false);
    }
  }
  // The horizontal bar starts right of the bottom bar's displays.
  LPane* timeDisplay = window != nullptr ? window->FindPaneByID(kTimeDisplayPane) : nullptr;
  if (timeDisplay != nullptr && fHorizontalBar != nullptr && window->FindPaneByID(kLocationDisplayPane) != nullptr) {
    const SInt32 start = timeDisplay->GetPortLocation().h + Width(timeDisplay) - GetPortLocation().h;
    if (start > 0 && start < Width(fHorizontalBar)) {
      fHorizontalBar->MoveBy(start, 0, false);
      fHorizontalBar->ResizeFrameBy(SInt16(-start), 0, false);
    }
  }
  ResizeFrameBy(0, 0, true);
  ListenToProjector();
  fBarsShown = TPanelServices::Get().ShowScrollBars();
  if (!fBarsShown) {
    ShowBarsAndDisplays(false);
    ResizeFrameBy(fBarThickness, fBarThickness, true);
  } else {
    ResizeFrameBy(0, 0, true);
  }
  AdjustScrollBars();
}

void TSceneScroller::ListenToProjector() {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr || HasBroadcaster(projector)) return;
  projector->AddListener(this);
}

// ---------------------------------------------------------------- the bars and the gaze

void TSceneScroller::AdjustScrollBars() {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (fScrollingView == nullptr || projector == nullptr || (fVerticalBar == nullptr && fHorizontalBar == nullptr))
    return;
  TPolar gaze;
  projector->GetGazePolarRaw(gaze);
  fAdjusting = true;
  if (fVerticalBar != nullptr) {
    fVerticalBar->SetMinValue(-90);
    fVerticalBar->SetMaxValue(90);
    fVerticalBar->SetValue(VerticalValue(gaze.theta));
  }
  if (fHorizontalBar != nullptr) {
    fHorizontalBar->SetMinValue(0);
    fHorizontalBar->SetMaxValue(360);
    fHorizontalBar->SetValue(HorizontalValue(gaze.phi));
  }
  fAdjusting = false;
}

void TSceneScroller::ThumbScroll(LScrollBar* bar, SInt32 value) {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr || projector->GetLocalizer() == nullptr || bar == nullptr) return;
  const CoordinateSystemEnum system = projector->GetLocalizer()->GetCoordinateSystemOfOrientation();
  const double angle = -double(value) * kRadiansPerDegree;
  if (bar == fVerticalBar)
    projector->SetGazeTheta(system, angle, false);
  else if (bar == fHorizontalBar)
    projector->SetGazePhi(system, angle, false);
  else
    return;
  DrawPanStep(bar);
}

void TSceneScroller::VertScroll(SInt16 part) { StepGaze(true, part); }

void TSceneScroller::HorizScroll(SInt16 part) { StepGaze(false, part); }

void TSceneScroller::StepGaze(bool vertical, SInt16 part) {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr || projector->GetLocalizer() == nullptr) return;
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, true);
  const double step = vertical ? height : width;
  double change = 0.0;
  switch (part) {
    case LScrollBar::kControlUpButtonPart: change = step / 15.0; break;
    case LScrollBar::kControlDownButtonPart: change = -step / 15.0; break;
    case LScrollBar::kControlPageUpPart: change = step; break;
    case LScrollBar::kControlPageDownPart: change = -step; break;
    default: return;
  }
  const CoordinateSystemEnum system = projector->GetLocalizer()->GetCoordinateSystemOfOrientation();
  LScrollBar* bar = vertical ? fVerticalBar : fHorizontalBar;
  fAdjusting = true;
  if (vertical) {
    projector->SetGazeTheta(system, projector->GetGazeThetaRaw() + change, false);
    if (bar != nullptr) bar->SetValue(VerticalValue(projector->GetGazeThetaRaw()));
  } else {
    projector->SetGazePhi(system, projector->GetGazePhiRaw() + change, false);
    if (bar != nullptr) bar->SetValue(HorizontalValue(projector->GetGazePhiRaw()));
  }
  fAdjusting = false;
  DrawPanStep(bar);
}

void TSceneScroller::DrawPanStep(LScrollBar* bar) {
  if (fScene == nullptr) return;
  fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
  if (bar != nullptr) bar->FocusDraw();
}

bool TSceneScroller::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32) { return false; }

// ---------------------------------------------------------------- messages

void TSceneScroller::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kBarClickBegins: BarClickBegins(); return;
    case kBarClickEnds: BarClickEnds(); return;
    case msg_GazeChangedUpdateScrollbars: AdjustScrollBars(); return;
    case kProjectorReplaced: ListenToProjector(); return;
    case msg_TabsWidthChanged: FollowSidePanel(message->GetAssociatedPane()); return;
    default: LScrollerView::ListenToMessage(message);
  }
}

void TSceneScroller::BarClickBegins() {
  fDragPrepared = fDragRecorded = false;
  if (fScene == nullptr || fScene->IsPrintingOrOffscreen()) return;
  TSituation* situation = fScene->GetSituation();
  TProjector* projector = fScene->GetProjector();
  if (situation == nullptr || projector == nullptr) return;
  situation->SetModified(true);
  projector->GetGazePolarAltAz(fGazeAtDragStart);
  delete fLockAtDragStart;
  const TSelection* locked = fScene->GetLockedSelection();
  fLockAtDragStart = locked != nullptr ? locked->Clone() : nullptr;
  fDragRecorded = true;
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  fScene->GetQDExtent(fDragRect);
  // Drawing during the drag goes straight to the window.
  fDragPrepared = fScene->SetUpScreenForZoomEtc();
}

void TSceneScroller::BarClickEnds() {
  if (fScene == nullptr) return;
  if (fDragPrepared) fScene->CleanUpForZoomEtc();
  fDragPrepared = false;
  fScene->RefreshInvalidate();
  if (!fDragRecorded) return;
  fDragRecorded = false;
  if (TSituation* situation = fScene->GetSituation(); situation != nullptr) {
    situation->PostCVAction(
        new TScrollAction(fScene, fGazeAtDragStart, fLockAtDragStart, kViewUndoStrings, kPanTextItem, true));
    fLockAtDragStart = nullptr;  // the action's
  }
}

void TSceneScroller::FollowSidePanel(LPane* panel) {
  LWindow* window = GetWindow();
  if (panel == nullptr || window == nullptr) return;
  SInt32 edge = panel->GetPortLocation().h + (panel->GetVisibleState() == triState_On ? Width(panel) : 0);
  // The window's divider lies between the strip and the sky: it moves onto the edge, keeping
  // its width, and the scroller starts right of it.
  if (LPane* divider = window->FindPaneByID(kDividerPane); divider != nullptr) {
    const SInt32 moveBy = edge - divider->GetPortLocation().h;
    if (moveBy != 0) divider->MoveBy(moveBy, 0, true);
    if (divider->IsShownSelf()) edge += Width(divider);
  }
  const SInt32 d = GetPortLocation().h - edge;
  if (d == 0) return;
  MoveBy(-d, 0, false);
  ResizeFrameBy(SInt16(d), 0, true);
}

// ---------------------------------------------------------------- size and the bottom bar

void TSceneScroller::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LScrollerView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  LWindow* window = GetWindow();
  LPane* timeDisplay = window != nullptr ? window->FindPaneByID(kTimeDisplayPane) : nullptr;
  LPane* locationDisplay = window != nullptr ? window->FindPaneByID(kLocationDisplayPane) : nullptr;
  if (timeDisplay == nullptr || locationDisplay == nullptr) return;
  const bool narrow = fFrameSize.width < kNarrowWidth;
  const bool collapsed = Width(locationDisplay) <= kCollapsedLocationWidth;
  SInt16 sign = 0;
  if (narrow && !collapsed) sign = -1;
  if (!narrow && collapsed) sign = 1;
  if (sign == 0) return;
  locationDisplay->ResizeFrameBy(SInt16(sign * kLocationShrink), 0, refresh);
  timeDisplay->MoveBy(sign * kLocationShrink, 0, refresh);
  timeDisplay->ResizeFrameBy(SInt16(sign * kTimeShrink), 0, refresh);
  if (fHorizontalBar != nullptr) {
    fHorizontalBar->MoveBy(sign * kBarGrowth, 0, refresh);
    fHorizontalBar->ResizeFrameBy(SInt16(-sign * kBarGrowth), 0, refresh);
  }
}

// ---------------------------------------------------------------- showing and hiding the bars

void TSceneScroller::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                       Str255 outName) {
  if (command != kShowHideScrollBarsCommand) {
    LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  outEnabled = situation == nullptr || !situation->GetSituationOptions().fLockViewSize;
  outUsesMark = false;
  outMark = noMark;
  if (outName == nullptr) return;
  Str255 text;
  GetIndString(text, kMenuTexts, TPanelServices::Get().ShowScrollBars() ? kHideBarsText : kShowBarsText);
  if (text[0] == 0) return;
  LStr255 name(text);
  name.StripWin32SpecialCharacters();
  LString::CopyPStr(name, outName, sizeof(Str255));
}

bool TSceneScroller::ObeyCommand(CommandT command, void* ioParam) {
  if (command != kShowHideScrollBarsCommand) return LCommander::ObeyCommand(command, ioParam);
  LWindow* window = GetWindow();
  if (!fBarsShown) {
    ShowBarsAndDisplays(true);
    if (window != nullptr) window->SetAttribute(kScrollBarsShownAttribute);
    AnimateFrameBy(-1);
  } else {
    AnimateFrameBy(1);
    ShowBarsAndDisplays(false);
    if (window != nullptr) window->ClearAttribute(kScrollBarsShownAttribute);
  }
  fBarsShown = !fBarsShown;
  TPanelServices::Get().KeepShowScrollBars(fBarsShown);
  AdjustScrollBars();
  return true;
}

void TSceneScroller::ShowBarsAndDisplays(bool show) {
  LWindow* window = GetWindow();
  LPane* panes[] = {fVerticalBar, fHorizontalBar,
                    window != nullptr ? window->FindPaneByID(kLocationDisplayPane) : nullptr,
                    window != nullptr ? window->FindPaneByID(kTimeDisplayPane) : nullptr};
  for (LPane* pane : panes) {
    if (pane == nullptr) continue;
    if (show)
      pane->Show();
    else
      pane->Hide();
  }
}

void TSceneScroller::AnimateFrameBy(SInt16 sign) {
  LWindow* window = GetWindow();
  SInt16 done = 0;
  auto step = [&](SInt16 pixels) {
    ResizeFrameBy(SInt16(sign * pixels), SInt16(sign * pixels), true);
    done = SInt16(done + pixels);
    if (window != nullptr) {
      window->UpdatePort();
      gGDI.QDFlushPortBuffer(window->GetMacPort(), nullptr);
    }
  };
  while (done + kAnimationStep <= fBarThickness) step(kAnimationStep);
  if (done < fBarThickness) step(SInt16(fBarThickness - done));
}
