#pragma once
// The Hertzsprung-Russell diagram of the Hipparcos/Tycho stars a sky view draws: colour
// index across (bluer to the left), magnitude down (brighter at the top), absolute magnitudes
// from the stars' parallaxes or apparent ones. The scene-data exporter starts a collection in
// every frame that rebuilds the view's name lists and hands it the stars drawn in it; the sky
// view redraws the pane after each of its frames. Labels, grid, main sequence and region
// labels follow THRDiagramPrefs; a click on a dot selects that star in the sky view.

#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/TOpenGLView.h"
#include "scene/TSceneAssociationMixin.h"

class LStream;
struct SMouseDownEvent;

// One collected star.
struct THRDataPoint {
  TCartesian fPosition;            // J2000 direction, as drawn
  UInt32 fObjectWord = 0;          // the record's identifier, kept as it came
  SInt32 fApparentMagnitude = 0;   // hundredths
  SInt32 fBMinusV = 0;             // thousandths
  SInt32 fParallax = 0;            // 0.05 milliarcseconds
  float fAbsoluteMagnitude = 10.0f;
  Point fSkyPoint{0, 0};           // where the sky view drew it
  Point fDiagramPoint{0, 0};       // where the last drawing put it
  bool fAbsoluteMagnitudeValid = false;
  bool fParallaxKnown = false;
  bool fBMinusVKnown = false;
  UInt8 fSpare = 0;
};

class THRDiagramPane : public TOpenGLView, public TSceneAssociationMixin {
 public:
  static constexpr UInt32 class_ID = 'HRpa';
  static constexpr std::size_t kMostStars = 70000;
  static constexpr PaneIDT kStarCountCaption = 'nSta';
  static constexpr short kDiagramStrings = 10081;
  static constexpr short kRegionStrings = 10082;

  explicit THRDiagramPane(LStream* stream);
  ~THRDiagramPane() override;

  void ShowSelf() override;
  void SetScene(TScene* scene) override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;

  // ---- the collection (the scene-data exporter's callbacks)
  // Empties the collection and collects the stars of the frame about to be drawn.
  void StartCollection();
  void StopCollecting() { fCollecting = false; }
  bool IsCollecting() const { return fCollecting; }
  // One drawn star; nothing once 70,000 are held, for a star without B-V, or, while
  // absolute magnitudes are plotted, for one without a parallax.
  void AddDataPoint(const PDrawTimeObject* object);
  // Marks the selected or pointed object (a Hipparcos/Tycho star, or the Sun while absolute
  // magnitudes are plotted); anything else clears the marker.
  void ShowUserLocationOfSelection(const PSelection* selection);

  // ---- the steps of a drawing
  void CalculateAbsoluteMagnitudes();
  void SetupDrawingFrame(const Rect& frame);
  // Where a colour index and a magnitude fall in the last drawing frame.
  Point MapToDiagram(double bMinusV, double magnitude) const;

  const std::vector<THRDataPoint>& GetStars() const { return fStars; }
  bool IsMarkerShown() const { return fShowMarker; }
  Point GetMarkerPoint() const { return fMarkerPoint; }
  double GetMagnitudeTop() const { return fMagnitudeTop; }
  double GetMagnitudeRange() const { return fMagnitudeRange; }
  void RequestCopy() { fCopyRequested = true; }
  // The magnitude labels of the last drawing, top to bottom.
  const std::vector<std::string>& GetMagnitudeLabels() const { return fMagnitudeLabels; }

  static void RegisterClass();

 private:
  void DrawAxisLabels();
  void DrawHRStars(const Rect& frame);
  void DrawRegionLabels();
  void DrawMainSequenceLine();
  void DrawNumberOfStars();
  void DrawCentredText(const std::string& text, double h, double baseline);

  double fMagnitudeScale = 0.0, fMagnitudeTop = 0.0, fMagnitudeRange = 0.0;
  double fBMinusVScale = 0.0, fBMinusVLeft = 0.0, fBMinusVRange = 0.0;
  Rect fFrame{0, 0, 0, 0};
  FontInfo fFontInfo;
  bool fShowMarker = false;
  Point fMarkerPoint{0, 0};
  std::vector<THRDataPoint> fStars;
  bool fCollecting = false;
  bool fAbsoluteMagnitudesDone = false;
  double fMaxAbsoluteMagnitude = 15.0, fMinAbsoluteMagnitude = -11.0;
  SInt32 fMaxApparentMagnitude = 0, fMinApparentMagnitude = 0;
  bool fCopyRequested = false;
  std::vector<std::string> fMagnitudeLabels;
};
