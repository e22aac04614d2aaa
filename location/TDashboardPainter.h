#pragma once
// What a spaceship's dashboard asks of the sky view it is drawn over: lines and texts in the
// view's pixels (local, (vertical, horizontal)), the gauge pictures, and the two objects the
// view found nearest while it drew the frame (the one nearest the view's centre inside the
// dashboard frame, and the one nearest in the whole view). The sky view hands one out only
// while its OpenGL drawer is drawing; the dashboard draws nothing without one.

#include <memory>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LFile;
class TDashboardTexture;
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
  // A picture of the image file, not loaded yet; null when the view makes no pictures.
  virtual std::unique_ptr<TDashboardTexture> NewTexture(const LFile& file) = 0;
  // One loaded picture, added over what is drawn in white: one quad over the rectangle,
  // showing the part of the picture given by the fractions (0..1; top, left, bottom, right).
  virtual void DrawGauge(TDashboardTexture& picture, const QDRect& where, const FRect& texture) = 0;
};
