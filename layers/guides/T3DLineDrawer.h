#pragma once
// Draws straight lines between points in space into the two-dimensional view: both ends are
// projected, a line that the projection bends or cuts is halved in space until its pieces
// are short on screen, lines fade with distance from the viewer, and an end with a label gets
// a tick across the line and its text. Positions are heliocentric, in AU, in the drawer's
// coordinate system; window points are pixels (v down, h right).
//
// The three-dimensional guides draw their axes and planes with it, and so does the
// three-dimensional universe its boxes.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/guides/T3DLineDrawerPoint.h"
#include "render/TOpenGLColour.h"

class LStr255;
class TFontFace;
class TScene;

class T3DLineDrawer {
 public:
  // Halving stops at this depth.
  static constexpr int kMaximumDepth = 60;
  // Pieces between visible ends shorter than this many pixels are drawn straight...
  static constexpr int kStraightLength = 100;
  // ...and pieces shorter than this are never halved.
  static constexpr int kSmallestHalved = 12;

  T3DLineDrawer(TScene* scene, CoordinateSystemEnum system, TCartesian const& viewer, TOpenGLColour const& colour,
                unsigned char fadeWithDistance, double fadeStart, double fadeEnd, long fontAscent, TFontFace* font,
                unsigned char useNameLists);

  // Whether the line may cross the enlarged view: false only when both ends project into
  // one and the same outside region around it.
  bool LineMightReachWindow(T3DLineDrawerPoint& a, T3DLineDrawerPoint& b);
  // The line and the label of its second end.
  void Draw3DLine(T3DLineDrawerPoint& a, T3DLineDrawerPoint& b);
  void Draw3DLine(TCartesian const& a, LStr255* aLabel, TCartesian const& b, LStr255* bLabel);
  // The tick across the line at `at` and its text.
  void DrawLabel(T3DLineDrawerPoint& from, T3DLineDrawerPoint& at, TOpenGLColour const& colour);

  // 1 at fFadeStart and nearer, 0 at fFadeEnd and farther.
  double FadeFactor(double distance) const;

  // What was drawn, for the debug display and the tests.
  long GetSegmentsDrawn() const { return fSegmentsDrawn; }
  int GetDeepestRecursion() const { return fDeepest; }

  TScene* fScene;
  TCartesian fViewer;  // AU
  TOpenGLColour fColour;
  CoordinateSystemEnum fCoordinateSystem;
  FRect fFrame;  // the scene's extent enlarged by 100 pixels on every side
  int fDepth = 0;
  long fFontAscent;
  TFontFace* fFont;  // not owned
  unsigned char fUseNameLists;
  unsigned char fFadeWithDistance;
  double fFadeStart;  // AU
  double fFadeEnd;    // AU

 private:
  void DrawSegment(T3DLineDrawerPoint& a, T3DLineDrawerPoint& b);
  // Hands the text to the scene's label placement at the anchor.
  void QueueLabel(FPoint const& anchor, LStr255 const& text, TOpenGLColour const& colour);

  long fSegmentsDrawn = 0;
  int fDeepest = 0;
};
