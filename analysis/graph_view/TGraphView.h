#pragma once
// TGraphView: the pane of a sky window that charts the values of its graphing engine against
// time. The horizontal axis is time, centred on the sky window's current time and as wide as
// the engine's time range; the vertical axis is the graph mode's value. A text strip on top
// shows the central date and time and labels the time ticks; two small buttons in its top
// left corner zoom the range. Dragging the plot moves the sky window's time, the wheel zooms
// or moves it, and the graph (its preferences, range and charted objects) is stored with the
// document.
//
// Times are Julian dates (UT), spans days; window coordinates are the pane's local pixels
// (y down).

#include <memory>
#include <vector>

#include "analysis/graph/TConjunctionPrefs.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "panels/time/TTimeTrackerCallbackMixin.h"
#include "render/LCommander.h"
#include "render/TOpenGLView.h"
#include "render/TUITexture.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TSceneGraph.h"

class CRGBColor;
class LFile;
class LStr255;
class LWindow;
class TExportText;
class TGraphBrowser;
class TGraphingEngine;
class TSelection;

class TGraphView : public TOpenGLView,
                   public TSceneAssociationMixin,
                   public TTimeTrackerCallbackMixin,
                   public LCommander,
                   public LListener,
                   public LBroadcaster,
                   public TSceneGraph {
 public:
  static constexpr UInt32 class_ID = 'Conj';
  // Broadcast once the view is attached to a scene (no data).
  static constexpr SInt32 kAttachedMessage = 33006;
  // Broadcast after the graph mode changed elsewhere, so that an open options sheet sets up
  // its controls again.
  static constexpr SInt32 kModeChangedMessage = 33007;
  // A pane no taller than this is closed.
  static constexpr SInt16 kClosedHeight = 20;
  static constexpr float kCoordinateLimit = 30000.0f;

  explicit TGraphView(LStream* stream);
  // An empty view, for views made in code.
  TGraphView();
  ~TGraphView() override;

  TGraphingEngine* GetEngine() const { return fEngine.get(); }
  TConjunctionPrefs& GetPrefs() { return fPrefs; }

  // ---- drawing (TGraphViewDrawing.cpp)
  void DrawSelf() override;
  // The window y of a value (linear or square-root scale), within +-30000.
  void ValueToWindow(double value, float& y) const;
  // The window x of a time, within +-30000.
  float TimeToWindow(double julianDate) const;
  // The curve colour of a charted object; unchanged when it is not charted.
  void GetGraphColourForSelection(const TSelection* selection, RGBColor& colour) const;
  // The time ticks' unit for the range on the plot's width: the item of string list 10273
  // (20 seconds, 21 minutes, 22 hours, 23 days, 24 years) and units a day.
  static SInt16 TickUnit(double timeRange, double plotWidth, double& unitsPerDay);
  bool IsClosed() const;
  const FRect& GetPlotRect() const { return fPlotRect; }
  const FRect& GetTextFrame() const { return fTextFrame; }
  // Lays out the strip and the plot for a font ascent (pixels), as drawing does.
  void LayOut(SInt16 ascent);

  // ---- interaction (TGraphView.cpp)
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void RightClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;
  void TimeTrackerCallback(TTimeTracker* tracker, short offset) override;
  // Moves the sky window's time forwards (1) or backwards (0) by a share of the range that
  // grows with the number of repeats so far: 1% up to one repeat, then sqrt(n)%, at most a
  // third.
  void Pan(unsigned char forwards, long repeats);
  static double PanShare(long repeats);
  // Divides (1) or multiplies (0) the range by 1.1.
  void ZoomTime(unsigned char zoomIn);
  // The range becomes this (kept within the engine's limits); the records are dropped when
  // it differs.
  void SetTimeRange(double days);
  bool IsZoomInPressed() const { return fZoomInPressed; }
  bool IsZoomOutPressed() const { return fZoomOutPressed; }
  const Rect& GetZoomButtonRect() const { return fZoomButtonRect; }
  // Draws the pane now (the trackers, the repeating buttons).
  void DrawNow();

  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         Str255 outName) override;

  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;

  // ---- the document and the export (TGraphViewStorage.cpp)
  // Reads a list that holds a graph (its object count, range or mode); others change nothing.
  void ReadFromValueList(TValueList* list) override;
  static bool HoldsGraph(const TValueList& list);
  void WriteToValueList(TValueList* list) override;
  // The header and 101 lines from the current time - range/2 to + range/2; without a file
  // the user chooses one. False when nothing was written.
  bool ExportDataToTextFile(const LFile* file);
  void ExportDataToText(TExportText& text);

  // ---- the scene's questions
  void GetChartState(const TSelection& selection, bool& charted, bool& firstOfElongation) override;
  void StartCharting(const TSelection& selection) override;
  void StopCharting(TSelection& selection) override;
  void ChartElongations(const std::vector<const TSelection*>& bodies) override;
  bool IsGraphOpen() const override { return !IsClosed(); }
  LCommander* GetGraphCommander() override { return this; }

  // The graph pane of a sky window ('Grph'), when it has one, is bound to the window's scene
  // and joins the chain of command below it. The graph, or null.
  static TGraphView* AttachToSkyWindow(LWindow* window, TScene* scene);
  static constexpr PaneIDT kGraphPaneID = 'Grph';
  static constexpr PaneIDT kGraphDividerPaneID = 'GDiv';
  static constexpr PaneIDT kGraphBrowserPaneID = 'GrDB';
  static constexpr PaneIDT kGraphBoxPaneID = 'GrCo';
  TGraphBrowser* GetBrowser() const { return fBrowser; }
  // The browser is going.
  void ForgetBrowser(const TGraphBrowser* browser) {
    if (fBrowser == browser) fBrowser = nullptr;
  }

  // The scene's current Julian date (UT); 0 without one.
  double GetSceneJulianDate() const;

 private:
  void InitGraphView();
  void SetSceneJulianDate(double julianDate);
  void ShowOrHideGraph();

  void DrawBackground();
  void DrawAxisLabels(bool drawLines, bool drawLabels);
  void DrawSeparations();
  void DrawTextFrame();
  void DrawTimeZoomButtons();
  void PlotHorizontallyLabeledLine(float y, const LStr255* label, const CRGBColor& labelColour,
                                   const CRGBColor& lineColour, bool drawLine, bool drawLabel);
  FRect LocalFrame() const;

  TConjunctionPrefs fPrefs;
  FRect fTextFrame;
  FRect fPlotRect;
  SInt16 fAscent = 10;
  Rect fZoomButtonRect{0, 2, 16, 42};
  // Loaded at the first drawing of any graph; a missing picture leaves the drawn buttons.
  static TUITexture sTimeZoomMinus, sTimeZoomPressedMinus, sTimeZoomPlus, sTimeZoomPressedPlus;
  bool fZoomInPressed = false;
  bool fZoomOutPressed = false;
  std::unique_ptr<TGraphingEngine> fEngine;
  TGraphBrowser* fBrowser = nullptr;  // the window's
  // The charted objects the browser lists, to rebuild its rows only when they change.
  std::vector<const TSelection*> fListed;
  void UpdateBrowserRows();
  void FindBrowser();
};
