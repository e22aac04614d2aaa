/*
 * Ties the graph pane to a sky window's scene and turns mouse, wheel and menu commands into
 * changes of time, range and charted objects. The view owns the engine, and the engine works from
 * the view's preferences. Dragging, scrolling sideways and panning set the scene's time, while
 * zooming changes the engine's range. The view listens both to the engine's own situation, for the
 * charted objects, and to the scene's, for time and place. SetScene must run before the time can
 * be read or moved; until then those calls give 0 or do nothing.
 */
#include "analysis/graph_view/TGraphView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphBrowser.h"
#include "analysis/graph_view/TGraphDialog.h"
#include "analysis/graph_view/TGraphPopupHelper.h"
#include "analysis/graph_view/TZoomTracker.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "location/TLocationMessage.h"
#include "panels/time/TTimeTracker.h"
#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "selection/TSelection.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/UTabStripEdge.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"

namespace {

constexpr PaneIDT kGraphDividerPane = TGraphView::kGraphDividerPaneID;
constexpr PaneIDT kTabsPane = 'TabP';
constexpr SInt16 kMenuNames = 10175;
constexpr SInt16 kHideGraphName = 9, kShowGraphName = 10;
constexpr UInt16 kGraphShownMark = 18;
// The wheel moves the time by a hundredth of the range a step, and zooms by a fifteenth.
constexpr double kWheelTimeShare = 100.0;
constexpr double kWheelZoomShare = 15.0;
constexpr double kZoomFactor = 1.1;
constexpr double kElongationDays = 31.0;
constexpr UInt32 kShiftModifier = 0x0200;

bool GraphIsShown(const TGraphView* view) { return view != nullptr && !view->IsClosed(); }

}  // namespace

TGraphView::TGraphView() { InitGraphView(); }

TGraphView::TGraphView(LStream* stream) : TOpenGLView(stream) { InitGraphView(); }

void TGraphView::InitGraphView() {
  // The preferences get their defaults before the engine is handed their address. The engine keeps
  // working with this object, so changing fPrefs must be followed by PrefsChanged.
  fPrefs.FactoryDefaultPrefs();
  fEngine = std::make_unique<TGraphingEngine>(this);
  fEngine->SetViewPreferences(&fPrefs);
  // A static hook shared by all engines; each view sets the same function, so the order in which
  // views are made does not matter.
  TGraphingEngine::sViewIsShown = &GraphIsShown;
  // The charted objects are the engine's situation's selections: adding and removing them
  // redraws the graph.
  fEngine->GetSituation()->AddListener(this);
}

TGraphView::~TGraphView() {
  // The links from outside are cut first: the scene graph registration, then the browser's pointer
  // to this view. The engine is released from the scene before it is destroyed, and fPrefs, which
  // it was given, outlives it as a member.
  TSceneGraph::Withdraw(this);
  if (fBrowser != nullptr) fBrowser->SetGraphView(nullptr);
  fBrowser = nullptr;
  if (fEngine != nullptr) fEngine->SetScene(nullptr);
  fEngine.reset();
}

FRect TGraphView::LocalFrame() const {
  Rect frame;
  CalcLocalFrameRect(frame);
  return FRect(frame);
}

bool TGraphView::IsClosed() const {
  SDimension16 size;
  GetFrameSize(size);
  // An invisible pane counts as closed whatever its height; a visible one is open from 21 pixels
  // up.
  return size.height <= kClosedHeight || !IsVisible();
}

double TGraphView::GetSceneJulianDate() const {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation == nullptr || situation->GetTime() == nullptr) return 0.0;
  return situation->GetTime()->GetJulianDate();
}

void TGraphView::SetSceneJulianDate(double julianDate) {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  TFlowingTime::SetJulianDateViaValueList(situation, julianDate, 0);
}

// ------------------------------------------------------------------------------ the scene

TGraphView* TGraphView::AttachToSkyWindow(LWindow* window, TScene* scene) {
  // The cast gives null when the window has no such pane or it is of another class. With a graph
  // but no scene, the graph is returned unattached.
  auto* graph = window != nullptr ? dynamic_cast<TGraphView*>(window->FindPaneByID(kGraphPaneID)) : nullptr;
  if (graph == nullptr || scene == nullptr) return graph;
  graph->SetSuperCommander(scene);
  graph->SetScene(scene);
  return graph;
}

void TGraphView::FindBrowser() {
  LWindow* window = GetWindow();
  auto* browser = window != nullptr ? dynamic_cast<TGraphBrowser*>(window->FindPaneByID(kGraphBrowserPaneID)) : nullptr;
  if (browser == fBrowser) return;
  if (fBrowser != nullptr) fBrowser->SetGraphView(nullptr);
  fBrowser = browser;
  // The list belongs to the previous browser. Without clearing it, UpdateBrowserRows could find
  // nothing changed and leave the new browser without rows.
  fListed.clear();
  if (fBrowser == nullptr) return;
  fBrowser->SetGraphView(this);
  UpdateBrowserRows();
}

void TGraphView::SetScene(TScene* scene) {
  if (scene != nullptr && scene == fScene) {
    // Attached already: the scene's graph again, and the list when it came since.
    TSceneGraph::SetGraphOf(scene, this);
    FindBrowser();
    return;
  }
  // The old scene must lose its listener and its link to this graph before the new one is set, or
  // its time changes would go on redrawing this pane.
  if (fScene != nullptr && fScene != scene) {
    if (TSituation* old = fScene->GetSituation()) old->RemoveListener(this);
    TSceneGraph::SetGraphOf(fScene, nullptr);
  }
  if (scene != nullptr) TSceneGraph::SetGraphOf(scene, this);
  TSceneAssociationMixin::SetScene(scene);
  fEngine->SetScene(scene);
  if (scene == nullptr) return;
  // The time and the place of the sky window move the graph.
  if (TSituation* situation = scene->GetSituation()) situation->AddListener(this);
  // The pane and its divider keep their left edge on the side panels' edge.
  if (LWindow* window = GetWindow()) {
    FindBrowser();
    if (auto* tabs = dynamic_cast<LBroadcaster*>(window->FindPaneByID(kTabsPane))) {
      tabs->AddListener(this);
      if (auto* divider = dynamic_cast<LListener*>(window->FindPaneByID(kGraphDividerPane))) tabs->AddListener(divider);
    }
  }
  // Sent only for a newly attached scene: the early returns above skip it for a repeated call and
  // for null.
  BroadcastMessage(TMessage(kAttachedMessage, 0));
}

void TGraphView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_SituationLocationChanged:
    case msg_LocationLatLongChanged:
    case msg_LocationElevationChanged:
    case msg_DateWasSet:
    case msg_SituationSelectionRemoving:
    case msg_SituationSelectionMade:
      Refresh();
      break;
    case msg_SituationSelectionsChanged:
      // Both situations can send this message. UpdateBrowserRows compares the charted objects
      // first, so a change in the scene's own selections does not rebuild the rows.
      UpdateBrowserRows();
      break;
    case UTabStripEdge::kStripMovedMessage: {
      // The graph's box (the pane and its list) follows the side panels' edge.
      LView* box = GetSuperView();
      if (box != nullptr && box->GetPaneID() == kGraphBoxPaneID)
        UTabStripEdge::Follow(*box, message);
      else
        UTabStripEdge::Follow(*this, message);
      break;
    }
    default:
      break;
  }
}

// ------------------------------------------------------------------------------ charting

void TGraphView::UpdateBrowserRows() {
  if (fBrowser == nullptr) return;
  std::vector<const TSelection*> charted;
  // The engine counts its selections from 1, so the last index is the count itself.
  for (long i = 1; i <= fEngine->GetNumberOfSelections(); ++i) {
    TSelection* object = nullptr;
    fEngine->GetSelectionForIndex(i, object);
    charted.push_back(object);
  }
  // Only the addresses and their order are compared. The pointers in fListed may outlive their
  // objects and must not be followed.
  if (charted == fListed) return;
  fListed = std::move(charted);
  fBrowser->RebuildRows();
}

void TGraphView::GetChartState(const TSelection& selection, bool& charted, bool& firstOfElongation) {
  charted = fEngine->IsChartingSelection(&selection);
  // Charted objects are numbered from 1 in the engine, so the flag is set for number 1 and only in
  // elongation mode.
  firstOfElongation = charted && fPrefs.fGraphMode == kGraphElongation && fEngine->GetSelectionNumber(&selection) == 1;
}

void TGraphView::StartCharting(const TSelection& selection) {
  fEngine->StartChartingSelection(&selection);
  Refresh();
}

void TGraphView::StopCharting(TSelection& selection) {
  fEngine->StopChartingSelection(&selection);
  Refresh();
}

void TGraphView::ChartElongations(const std::vector<const TSelection*>& bodies) {
  // The chart is emptied first so that the new bodies are numbered from the start; GetChartState
  // singles out number 1.
  fEngine->StopChartingAll();
  for (const TSelection* body : bodies) fEngine->StartChartingSelection(body);
  fPrefs.fGraphMode = kGraphElongation;
  // A month shows a few turns of every main moon, the outermost included.
  SetTimeRange(kElongationDays);
  // Needed although SetTimeRange calls it too: when the range is already 31 days that method
  // returns early, and the engine would not hear of the new mode.
  fEngine->PrefsChanged();
  Refresh();
  BroadcastMessage(TMessage(kModeChangedMessage, 0));
}

// ------------------------------------------------------------------------------ the mouse

void TGraphView::ClickSelf(const SMouseDownEvent& mouseDown) {
  if ((mouseDown.macEvent.modifiers & controlKey) != 0) {
    RightClickSelf(mouseDown);
    return;
  }
  OutOfFocus(nullptr);
  const Point p = mouseDown.whereLocal;
  const FRect frame = LocalFrame();
  // The button rectangle is kept relative to the pane's frame and is moved to local coordinates
  // here: with a frame starting at 10, the buttons span 12 to 52 across. The right and bottom
  // edges do not count as hits.
  Rect buttons = fZoomButtonRect;
  buttons.left = SInt16(buttons.left + frame.left), buttons.right = SInt16(buttons.right + frame.left);
  buttons.top = SInt16(buttons.top + frame.top), buttons.bottom = SInt16(buttons.bottom + frame.top);
  if (p.h >= buttons.left && p.h < buttons.right && p.v >= buttons.top && p.v < buttons.bottom) {
    TZoomTracker tracker(QDPoint(p.v, p.h), this, buttons);
    tracker.TrackIt();
    return;
  }
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  // The hand stays closed for the length of TrackIt; the tracker is given this view twice, as the
  // pane and as the receiver of TimeTrackerCallback.
  SetThemeCursor(kThemeClosedHandCursor);
  TTimeTracker tracker(QDPoint(p.v, p.h), this, situation, this, 0);
  tracker.TrackIt();
  SetThemeCursor(kThemeOpenHandCursor);
}

void TGraphView::RightClickSelf(const SMouseDownEvent& mouseDown) {
  OutOfFocus(nullptr);
  TGraphPopupHelper popup(this);
  popup.ShowAndCarryOut(mouseDown.whereLocal);
}

void TGraphView::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) { SetThemeCursor(kThemeOpenHandCursor); }

void TGraphView::TimeTrackerCallback(TTimeTracker* tracker, short offset) {
  if (tracker == nullptr) return;
  // At least one pixel, so that an empty plot does not lead to a division by zero.
  const double width = std::max(double(fPlotRect.right - fPlotRect.left), 1.0);
  // Dragging right shows earlier times: the curves follow the mouse.
  tracker->SetDate(tracker->GetStartJulianDate() - double(offset) * fEngine->GetTimeRange() / width);
  DrawNow();
}

bool TGraphView::ScrollWheelMovedSelf(Point, UInt32 modifiers, UInt16 axis, SInt32 delta) {
  const double range = fEngine->GetTimeRange();
  // Axis 0, or the other axis with Shift, moves the time; the rest zooms. At a range of 15 days
  // one step moves 0.15 days or zooms to 14 days. A large delta can make the new range zero or
  // negative, which SetTimeRange raises to the minimum.
  if (axis == 0 || (modifiers & kShiftModifier) != 0) {
    SetSceneJulianDate(GetSceneJulianDate() + double(delta) * range / kWheelTimeShare);
    return true;
  }
  SetTimeRange(range - double(delta) * range / kWheelZoomShare);
  Refresh();
  return true;
}

double TGraphView::PanShare(long repeats) {
  if (repeats <= 1) return 0.01;
  // Four repeats give 0.02 and a hundred give 0.1; the cap takes hold from 1111 repeats.
  return std::min(std::sqrt(double(repeats)) * 0.01, 0.3333);
}

void TGraphView::Pan(unsigned char forwards, long repeats) {
  const double shift = PanShare(repeats) * fEngine->GetTimeRange();
  SetSceneJulianDate(GetSceneJulianDate() + (forwards != 0 ? shift : -shift));
  Refresh();
}

void TGraphView::SetTimeRange(double days) {
  // Compared before the limits: a zoom from the shortest range still drops the records,
  // and the next drawing rebuilds them.
  if (days == fEngine->GetTimeRange()) return;
  days = std::clamp(days, TGraphingEngine::kMinimumTimeRange, TGraphingEngine::kMaximumTimeRange);
  // The range has to be in place before PrefsChanged, as the engine's records depend on it.
  fEngine->SetTimeRange(days);
  fEngine->PrefsChanged();
}

void TGraphView::ZoomTime(unsigned char zoomIn) {
  const double range = fEngine->GetTimeRange();
  SetTimeRange(zoomIn != 0 ? range / kZoomFactor : range * kZoomFactor);
  // The pressed flag is set before Refresh so that the next drawing already finds it.
  if (zoomIn != 0)
    fZoomInPressed = true;
  else
    fZoomOutPressed = true;
  Refresh();
}

void TGraphView::DrawNow() {
  // Refresh only marks the pane as needing to be drawn; UpdatePort carries the drawing out at
  // once, without waiting for the event loop.
  Refresh();
  UpdatePort();
}

// ------------------------------------------------------------------------------ commands

void TGraphView::ShowOrHideGraph() {
  LWindow* window = GetWindow();
  auto* divider = window != nullptr ? dynamic_cast<TDividerControl*>(window->FindPaneByID(kGraphDividerPane)) : nullptr;
  if (divider == nullptr) return;
  const bool animate = gScenePreferences.fAnimatePanels;
  // The divider does the resizing: size 0 closes the graph, and its restore size opens it again.
  // IsClosed is asked anew each time, so dragging the divider by hand does not upset the toggle.
  divider->SetLeftViewSize(IsClosed() ? divider->GetRestoreSize() : 0, animate);
}

bool TGraphView::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case kShowHideGraphCommand:
      ShowOrHideGraph();
      return true;
    case kGraphOptionsCommand:
      TGraphDialog::ShowOptionsDialog(fScene);
      // Choosing the options also opens a closed graph, but never closes an open one.
      if (IsClosed()) ShowOrHideGraph();
      return true;
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void TGraphView::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   Str255 outName) {
  switch (command) {
    case kShowHideGraphCommand: {
      outEnabled = true;
      outUsesMark = false;
      const bool open = !IsClosed();
      outMark = open ? kGraphShownMark : 0;
      if (outName != nullptr) {
        LStr255 name(kMenuNames, open ? kHideGraphName : kShowGraphName);
        name.StripWin32SpecialCharacters();
        // The name goes out as a Pascal string, so one byte more than its length is copied for the
        // length byte. The stripping comes first because it can change that length.
        std::memcpy(outName, static_cast<ConstStringPtr>(name), std::size_t(name.Length()) + 1);
      }
      return;
    }
    case kGraphOptionsCommand:
      outEnabled = true;
      return;
    default:
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}
