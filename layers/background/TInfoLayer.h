#pragma once
// The on-screen information of one situation: lines of text about the view in one corner
// of the sky view (a trip's or zoom's goal, the location and local times, universal time and
// Julian date, distances, the gaze in equatorial and horizon coordinates, the field of view,
// the limiting magnitude), a free text (the blurb) in the other half, a small axis indicator
// of the equatorial frame and the little picture of the local horizon with the view on it.
// On the render machines of the dome network the same items are drawn as info rows on the
// dome instead (TInfoLayerDome.cpp); the diagrams are in TInfoLayerDiagrams.cpp.
//
// Pixels: window pixels, v down, h right. The pen (fPenH, fPenV) is the baseline start of
// the next line: the left edge of the lines in a left corner, their right edge in a right
// corner. Lines run downward from a top corner and upward from a bottom corner (downward
// from below the view on a printout). The location and the time write their lines through
// DrawLine, answering their templates from the handler's format strings.

#include <memory>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "location/TLocationServices.h"
#include "time/TTimeServices.h"

class TInfoAtom;
class TInfoLH;
class TInfoOptions;
class TOpenGLTexture;
class TProjector;
struct FontInfo;
struct QDRect;

class TInfoLayer : public TLayer, public TLocationInfoLayer, public TTimeInfoLayer {
 public:
  // The distance from the Sun beyond which no distance line is written (metres; about
  // 13.5 billion light years).
  static constexpr double kDistanceLimit = 1.2771715070277535e26;
  // Goal lines change to their second form after this many frames of the program's life.
  static constexpr SInt32 kGoalFramesFirstForm = 500;
  // The horizon picture's frame (pixels) and its distance from the info rectangle's side.
  static constexpr float kCompassSize = 120.0f;
  static constexpr float kCompassInset = 20.0f;

  TInfoLayer(TSituation* situation, TLayerHandler* handler);
  ~TInfoLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char moving) override;
  // Printing: the printout's switch; else on, and while the view moves when the lines are
  // shown only while scrolling (in a dome edition always).
  bool ShouldDisplay(unsigned char moving) override;

  void SetPrintInfoLayer(bool print) { fPrintInfoLayer = print; }

  // One line at the pen, then the pen to the next line.
  void DrawLine(const LStr255& text) override;
  void DrawLine(unsigned char* text) override;
  void DrawBlurbAndOrSelectionInfo(TScene* scene);
  void DrawAxisIndicator(TScene* scene);

  // ---- the diagrams (TInfoLayerDiagrams.cpp); F is the frame in window pixels
  static void DrawVisualAltAzIndicator(TScene* scene, const FRect& frame);
  static bool DrawSceneSpherePict(TScene* scene, const FRect& frame);
  static void DrawScenePlane(const FRect& frame, const class TOpenGLColour& colour, bool fill);
  static void DrawSceneBox(TScene* scene, const FRect& frame, const TOpenGLColour& colour, float width);
  static void DrawSceneViewPyramid(TScene* scene, const FRect& frame, const TOpenGLColour& colour, float width);
  static void DrawSceneDirection(TScene* scene, const FRect& frame, const TOpenGLColour& colour, bool unused);
  static void DrawScenePlaneDirectionRegion(TScene* scene, const FRect& frame, const TOpenGLColour& colour,
                                            bool fill);
  // A unit vector of the local horizon frame as a point of the diagram's frame: seen from
  // azimuth 180 degrees, 20 degrees above the horizon plane.
  static FPoint DiagramPoint(const class TCartesian& local, const FRect& frame);
  // Frees the horizon picture (at the end of the program).
  static void ReleaseVisualAltAzPicture();

  // ---- the dome form (TInfoLayerDome.cpp)
  virtual void DrawLayerForDome(TScene* scene);
  // The rows of the dome form for the options as they stand, in drawing order.
  void MakeDomeAtoms(TScene* scene, std::vector<std::unique_ptr<TInfoAtom>>& atoms);

  // ---- TLocationInfoLayer and TTimeInfoLayer: the switches and the handler's formats
  bool GetShowLocation() override;
  bool GetShowHighElevationLocation() override;
  bool GetShowDateAndTime() override;
  bool GetShowSiderealTime() override;
  void GetLocationTemplate(LStr255& out) override;
  void GetHighElevationLocationTemplate(LStr255& out) override;
  void GetPositionTemplate(LStr255& out) override;
  void GetTimeTemplate(LStr255& out) override;
  void GetSiderealTimeTemplate(LStr255& out) override;
  void GetDateTemplate(LStr255& out) const override;
  void GetJulianDateTemplate(LStr255& out) const override;

  TInfoOptions* GetInfoOptions() const { return fInfoOptions; }
  SInt16 GetPenV() const { return fPenV; }
  SInt16 GetPenH() const { return fPenH; }
  SInt16 GetLineHeight() const { return fLineHeight; }
  // The time the last frame's DrawLayer took (milliseconds).
  double GetDrawTime() const { return fTime; }

  void DrawDebugTitle() override;
  void DrawDebugInfo() override;

 protected:
  // The text primitives, through the drawing interface; tests put their own in.
  virtual void DrawTextAt(SInt16 h, SInt16 v, const LStr255& text);
  virtual SInt16 TextWidth(const LStr255& text);
  virtual void GetTextMetrics(FontInfo& info);
  // One block of rows of the dome form: at the window point turned by the angle (radians)
  // on a spherical screen, or at the corner of the info rectangle (corner 0 to 3; -1 for
  // the point).
  virtual void DrawDomeBlock(TScene* scene, const std::vector<std::unique_ptr<TInfoAtom>>& atoms,
                             const RGBColor& colour, double alpha, FPoint where, double angle, SInt16 corner);
  // The horizon picture's frame was worked out (drawn by DrawVisualAltAzIndicator).
  virtual void DrawCompass(TScene* scene, const FRect& frame);
  // The edition's product character and dome answers.
  static char ProductChar();
  static bool IsDomeEdition();
  static bool IsRenderMachine();
  bool IsPrinting(TScene* scene) const;

  // The lines that follow the view (step 11 of a frame).
  void DrawInfoLines(TScene* scene, const QDRect& infoRect);
  void DrawGoalLine(TScene* scene);
  // The all-sky image's tile loads still to come, while there are any.
  void DrawAllSkyLoadingLine(TScene* scene);
  void DrawDistanceLines(TScene* scene);
  void DrawGazeLines(TScene* scene, const QDRect& infoRect);

  SInt16 fPenV = 0;
  SInt16 fPenH = 0;
  SInt16 fLineHeight = 0;
  LStr255 fDecArmLabel;
  LStr255 fRAArmLabel;
  bool fPrintInfoLayer = false;
  TInfoOptions* fInfoOptions;  // the layer's option set (owned by the TLayer part)
  TInfoLH* fInfoHandler;       // null when the handler is not an info handler
  bool fMoving = false;        // the frame being drawn is one of a moving view

  // Frames in which each goal line was drawn, over the program's life.
  static SInt32 sNumTimes;      // the zoom goal's
  static SInt32 sNumTimesSeen;  // the trip goal's
};
