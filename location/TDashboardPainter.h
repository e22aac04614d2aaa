#pragma once
// What a spaceship's dashboard asks of the sky view it is drawn over: lines and texts in the
// view's pixels (local, (vertical, horizontal)), the two gauge bands, and the two objects
// the view found nearest while it drew the frame (the one nearest the view's centre inside
// the dashboard frame, and the one nearest in the whole view). The sky view hands one out
// only while its OpenGL drawer is drawing; the dashboard draws nothing without one.

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

struct TLocationFontFace;

// An object the view found nearest: its name, its distance from the observer (metres; to a
// body's surface), where it lies in the view, and the distance the search compared.
struct TDashboardTarget {
  LStr255 fName;
  double fMetres = 0.0;
  FPoint fPoint;
  double fSearchDistance = 0.0;
};

class TDashboardPainter {
 public:
  enum Gauge : UInt8 { kGaugeBackground = 0, kSpeedFill = 1, kFasterFill = 2, kSlowerFill = 3 };
  // The two searches of the frame.
  enum Search : UInt8 { kNearestInFrame = 0, kNearestInView = 1 };

  virtual ~TDashboardPainter();

  // The dashboard's font for the texts that follow.
  virtual void UseFont(const TLocationFontFace& font) = 0;
  // A solid line one pixel wide.
  virtual void Line(QDPoint from, QDPoint to, const RGBColor& colour) = 0;
  // A text whose baseline starts at the point, or ends there when right-aligned.
  virtual void Text(const LStr255& text, QDPoint at, const RGBColor& colour, bool rightAligned) = 0;
  // The object a search found; false when it found none.
  virtual bool Target(Search search, TDashboardTarget& out) = 0;
  // The height (pixels) of a gauge band; 0 when the gauges cannot be drawn.
  virtual SInt16 GaugeHeight() = 0;
  // One gauge picture over the rectangle, its texture's part given by the fractions (0..1).
  virtual void DrawGauge(Gauge gauge, const QDRect& where, const FRect& texture) = 0;
};
