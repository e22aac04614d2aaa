/*
 * Draws meridians, parallels and single circles by walking the selected chunks and cutting each
 * chunk edge into short projected segments. The grid and circle methods fade the colour and clear
 * fLabelPlaced before each line, then pass one arc per chunk to DrawGreatCircleLine or
 * DrawLineAboutZAxis, which feed consecutive step points to PlotLine. PlotLine draws the segment
 * and, while fLabelPlaced is false, picks a spot for DrawLabelOnLine, which sets the flag once the
 * label registry accepts the label. The flag outlives a call, so a caller using the arc methods
 * directly continues the label state of the line before.
 */
#include "render/TGridLines.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "projection/TLabelServices.h"
#include "projection/TRealEstateRegistry.h"
#include "render/TAngledStringDrawer.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// Below this distance from a pole (radians of latitude) a circle of latitude is a point.
constexpr double kPoleLatitude = 1.5707963267938965;

// The line's colour and the labels placed for it take the fade.
void FadeColour(TOpenGLColour& colour, double fade, TAngledStringDrawer* drawer) {
  // Must run before the line is drawn: DrawLabelOnLine copies drawer->fLabelFade into each patch
  // it creates.
  FadeGridColour(colour, fade);
  if (drawer != nullptr) drawer->fLabelFade = fade;
}

bool IsHourAngle(AngleLabelType type) {
  return type == TGridLines::kHourAngleLabel || type == TGridLines::kHourAngleLabel2;
}

TPolar Corner(double longitude, double latitude) { return TPolar(longitude, latitude, 1.0); }

// The order matches the distances array in NearestEdge, whose index is cast straight to Edge;
// reorder both together.
enum class Edge { kRight, kTop, kLeft, kBottom };

// The edge of the extent nearest to p, by whole pixels; ties go right, top, left, bottom.
Edge NearestEdge(FRect const& extent, FPoint const& p) {
  const long distances[4] = {long(extent.right - p.h), long(p.v - extent.top), long(p.h - extent.left),
                             long(extent.bottom - p.v)};
  int nearest = 0;
  // The strict comparison keeps the earlier edge on a tie, which gives the order of preference.
  for (int i = 1; i < 4; ++i)
    if (distances[i] < distances[nearest]) nearest = i;
  return Edge(nearest);
}

}  // namespace

long GetNumberOfStepsForLine(double angle, double pixelsPerRadian, bool renderMachine) {
  // Takes the larger of the two densities. An arc of 0.33 rad at 1000 pixels per radian wants
  // max(6.6, 16.5), rounded up to 17 steps; at 100 pixels per radian the angular rule wins with 7.
  const double wanted = std::ceil(std::max(20.0 * angle, 0.05 * angle * pixelsPerRadian));
  const double most = renderMachine ? 120.0 : 60.0;
  // A NaN angle is given the fewest steps.
  if (!(wanted >= 3.0)) return 3;
  // The cap is applied while the count is still a double, so a huge or infinite value never
  // reaches the conversion to long. Half a turn wants at least 63 steps and so is cut to 60,
  // unless the higher cap applies.
  return long(std::min(wanted, most));
}

TGridLines::TGridLines(TGridChunks& chunks, TScene* scene) : fChunks(chunks), fScene(scene) {}

long TGridLines::GetNumberOfStepsForLine(double angle) {
  TProduct* product = TProduct::GetProduct(1);
  // The leading :: is needed: inside the class the plain name finds only this one-argument member.
  return ::GetNumberOfStepsForLine(angle, fChunks.GetPixelsPerRadian(),
                                   product != nullptr && product->GetIsLumenvault());
}

bool TGridLines::Project(double x, double y, double z, FPoint& out) {
  return fChunks.PointToWindowFloat(x, y, z, out);
}

void TGridLines::PlotLine(TAngledStringDrawer* drawer, FPoint const& a, bool aProjected, FPoint const& b,
                          bool bProjected, double labelValue, AngleLabelType type, TOpenGLColour const& colour,
                          double lineWidth) {
  TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer();
  if (gl == nullptr) {
    // Without an OpenGL drawer the segment goes through the pen of gGDI, where neither lineWidth
    // nor the colour's alpha is passed on.
    colour.RGBForeColor();
    gGDI.MoveTo(a);
    gGDI.LineTo(b);
  } else {
    colour.glRGBForeColor();
    gl->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
    gl->StateSetLineWidth(float(lineWidth));
    gGDI.LineTo(a, b, colour, float(lineWidth), 0);
    // Puts the width back to 1 so that later drawing does not inherit this line's width.
    gl->StateSetLineWidth(1.0f);
  }

  // Type 0 means an unlabelled line. The segment itself is already drawn here, so the returns
  // below only give up its label.
  if (type == 0 || fLabelPlaced) return;
  FPoint where;
  if (aProjected && !bProjected) {
    where = a;  // the line leaves the projectable sky
  } else if (bProjected && !aProjected) {
    where = b;
  } else {
    long crossings = 0;
    if (aProjected && bProjected) {
      FPoint second;
      // With both ends projected, the label goes to the first point where the segment crosses the
      // view's edge; a negative result gives up the label for this segment only, and the next one
      // tries again.
      crossings = TLabelServices::Get().FindViewportLineIntersections(fScene, a, b, where, second);
      if (crossings < 0) return;
    }
    if (crossings == 0) {
      // A segment that crosses no edge is labelled only for the hour-angle types, at its far end.
      // Other lines wait for a later segment that does cross.
      if (!IsHourAngle(type)) return;
      where = b;
    }
  }
  DrawLabelOnLine(drawer, a, b, where, labelValue, type);
}

void TGridLines::DrawLabelOnLine(TAngledStringDrawer* drawer, FPoint const& a, FPoint const& b, FPoint const& p,
                                 double labelValue, AngleLabelType type) {
  TLabelServices& services = TLabelServices::Get();
  if (drawer == nullptr) return;
  TRealEstateRegistry* registry = services.GetRealEstateRegistry(fScene);
  // Leaves fLabelPlaced false, so in a frame that collects no names each segment of a labelled
  // line comes this far and stops.
  if (registry == nullptr || !services.NeedNewNameLists(fScene)) return;

  TProduct* product = TProduct::GetProduct(1);
  const bool dome = product != nullptr && product->GetIsADomeProduct();
  const bool angled = dome ? services.DomeAngledLabelsOn() : services.AngledLineLabelsOn();

  FRect extent;
  services.GetFExtent(fScene, extent);
  const Edge edge = NearestEdge(extent, p);

  LStr255 text;
  UStrings::Angle2Label(type, labelValue, text, true);
  FontInfo info;
  // The measured width drives both the origin and the box below, so the text has to be final
  // before this call.
  const long w = drawer->GetStringInfo(text, info);
  const double ascent = info.ascent;

  FPoint origin;
  double angle = 0.0;
  FRect box;
  if (angled) {
    // Despite the names, upper is the end further right, or the one with the larger v when both
    // share the same h. This keeps dh from being negative, so the angle stays within a quarter
    // turn of horizontal and the text runs left to right.
    const bool aIsUpper = a.h > b.h || (a.h == b.h && a.v > b.v);
    const FPoint& upper = aIsUpper ? a : b;
    const FPoint& lower = aIsUpper ? b : a;
    const double dv = double(upper.v) - lower.v;
    double dh = double(upper.h) - lower.h;
    // Keeps length above zero even when both ends coincide, so the divisions below are defined.
    if (dh == 0.0) dh = 0.001;
    angle = std::atan2(dv, dh);
    const double length = std::hypot(dv, dh);
    const double dirV = dv / length, dirH = dh / length;
    // The unit normal to the line, with v growing downwards: it points down, or sideways for a
    // vertical line. The flips below turn it so that the text is shifted into the view from the
    // nearest edge.
    double perpV = dh / length, perpH = -dv / length;
    bool endsAtBase;
    if (dv >= 0.0) {
      if (edge == Edge::kLeft || edge == Edge::kBottom) perpV = -perpV, perpH = -perpH;
      // The line runs towards the right and downwards here, so at the right or bottom edge it is
      // leaving the view and the text must end at p; at the left or top edge the text starts
      // there.
      endsAtBase = edge == Edge::kRight || edge == Edge::kBottom;
    } else {
      if (edge == Edge::kRight || edge == Edge::kBottom) perpV = -perpV, perpH = -perpH;
      endsAtBase = edge == Edge::kRight || edge == Edge::kTop;
    }
    // Example: a horizontal line meets the right edge at v 100, h 800, with ascent 12 and width
    // 40. The base is (112, 800), the origin (112, 760), and with grow 6 the box spans v 106 to
    // 118 and h 754 to 806.
    const double baseV = p.v + ascent * perpV, baseH = p.h + ascent * perpH;
    const double originV = endsAtBase ? baseV - double(w) * dirV : baseV;
    const double originH = endsAtBase ? baseH - double(w) * dirH : baseH;
    origin = FPoint(float(originV), float(originH));
    const double endV = originV + double(w) * dirV, endH = originH + double(w) * dirH;
    const long grow = long(ascent / 2.0);
    box = FRect(float(long(std::min(originV, endV)) - grow), float(long(std::min(originH, endH)) - grow),
                float(long(std::max(originV, endV)) + grow), float(long(std::max(originH, endH)) + grow));
  } else {
    const long halfWidth = w / 2;
    const long halfAscent = info.ascent / 2;
    switch (edge) {
      case Edge::kLeft:
        // Lowering the baseline by half the ascent centres the text on the line's height; the 2
        // keeps a small gap to the edge.
        origin = FPoint(p.v + float(halfAscent), p.h + 2.0f);
        break;
      case Edge::kRight:
        origin = FPoint(p.v + float(halfAscent), p.h - float(w + 2));
        break;
      case Edge::kTop:
        origin = FPoint(p.v + float(info.ascent + 2), p.h - float(halfWidth));
        break;
      case Edge::kBottom:
        origin = FPoint(p.v - float(info.ascent + 2), p.h - float(halfWidth));
        break;
    }
    box = FRect(float(long(origin.v - float(info.ascent))), float(long(origin.h)),
                float(long(origin.v + float(info.descent))), float(long(origin.h + float(w))));
  }

  TRealEstatePatch* patch = new TAngledStringPatch(box, text, drawer, origin, angle, w, info, drawer->fLabelFade);
  TRotatedRect blocker;
  // An accepted patch stays with the registry; a refused one is still owned here and is deleted.
  // After a refusal fLabelPlaced stays false, so a later segment of the same line can try another
  // spot.
  if (registry->AddPatch(patch, blocker)) {
    fLabelPlaced = true;
  } else {
    delete patch;
  }
}

void TGridLines::DrawGreatCircleLine(TAngledStringDrawer* drawer, AngleLabelType type, bool longitudeLabels,
                                     TPolar const& first, TPolar const& second, TOpenGLColour const& colour,
                                     double lineWidth) {
  const TCartesian s(first), t(second);
  FPoint ws, wt;
  const bool oks = Project(s.x, s.y, s.z, ws);
  const bool okt = Project(t.x, t.y, t.z, wt);
  const double longitude = modpi2(first.phi);
  const double labelValue = longitudeLabels ? longitude : 2.0 * M_PI - longitude;
  const double total = TCartesian::AngleBetweenPoints2(t, s);
  const long n = GetNumberOfStepsForLine(total);
  // A rotation by one step in the plane of s and t. Applying it repeatedly walks the arc without
  // recomputing angles.
  const TMatrix step(s, t, total / double(n));
  FPoint previous = ws;
  bool previousOk = oks;
  TCartesian v = s;
  for (long i = 1; i < n; ++i) {
    v = step * v;
    FPoint w;
    const bool ok = Project(v.x, v.y, v.z, w);
    if (previousOk || ok) PlotLine(drawer, previous, previousOk, w, ok, labelValue, type, colour, lineWidth);
    previous = w;
    previousOk = ok;
  }
  // The last segment ends at the projected endpoint itself rather than at a rotated point, so
  // rounding from the repeated steps cannot open a gap to the next chunk's arc.
  if (previousOk || okt) PlotLine(drawer, previous, previousOk, wt, okt, labelValue, type, colour, lineWidth);
}

void TGridLines::DrawLineAboutZAxis(TAngledStringDrawer* drawer, AngleLabelType type, TPolar const& first,
                                    TPolar const& second, TOpenGLColour const& colour, double lineWidth) {
  // The limit lies about 1e-12 below pi/2, so a pole latitude that is slightly off through
  // rounding is still caught. Row 0 of DrawGrid3 has latitude pi/2 and ends here.
  if (std::fabs(first.theta) >= kPoleLatitude) return;
  // The end point takes only the longitude of second; its latitude is ignored in favour of
  // first's.
  const TCartesian s(first), t(Corner(second.phi, first.theta));
  FPoint ws, wt;
  const bool oks = Project(s.x, s.y, s.z, ws);
  const bool okt = Project(t.x, t.y, t.z, wt);
  const double span = modpi2(second.phi - first.phi);
  const double labelValue = IsHourAngle(type) ? span : first.theta;
  // Counts steps by longitude span, not by true length, so arcs near a pole get more than they
  // need: at latitude 60 degrees a span of 0.5 rad is only 0.25 rad long but still gets at least
  // 10 steps.
  const long n = GetNumberOfStepsForLine(span);
  FPoint previous = ws;
  bool previousOk = oks;
  for (long i = 1; i < n; ++i) {
    const TCartesian v(Corner(first.phi + span * double(i) / double(n), first.theta));
    FPoint w;
    const bool ok = Project(v.x, v.y, v.z, w);
    if (previousOk || ok) PlotLine(drawer, previous, previousOk, w, ok, labelValue, type, colour, lineWidth);
    previous = w;
    previousOk = ok;
  }
  if (previousOk || okt) PlotLine(drawer, previous, previousOk, wt, okt, labelValue, type, colour, lineWidth);
}

void TGridLines::DrawGreatCircleAtCelestialLongitude(TAngledStringDrawer* drawer, AngleLabelType type,
                                                     TOpenGLColour colour, double fade, double longitude,
                                                     bool alsoOpposite, double lineWidth) {
  FadeColour(colour, fade, drawer);
  // Cleared once for both passes, so a meridian and its opposite share a single label.
  fLabelPlaced = false;
  const long nRA = fChunks.GetNRA(), nDec = fChunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const VRect bounds = fChunks.GetChunkBounds();
  for (int pass = 0; pass < (alsoOpposite ? 2 : 1); ++pass) {
    const double lambda = pass == 0 ? longitude : longitude - M_PI;
    long c = long(lambda * double(nRA) / (2.0 * M_PI));
    if (c < 0) c += nRA;
    for (long r = bounds.top; r < bounds.bottom; ++r) {
      // The bounds may hold wrapped columns beyond nRA, so the same column is tested one and two
      // turns further on as well. The first and last rows are drawn without asking, whenever they
      // lie within the bounds.
      if (r == 0 || r == nDec - 1 || fChunks.IsChunkSet(c, r) || fChunks.IsChunkSet(c + nRA, r) ||
          fChunks.IsChunkSet(c + 2 * nRA, r)) {
        DrawGreatCircleLine(drawer, type, false, Corner(lambda, M_PI / 2 - double(r) * M_PI / double(nDec)),
                            Corner(lambda, M_PI / 2 - double(r + 1) * M_PI / double(nDec)), colour, lineWidth);
      }
    }
  }
}

void TGridLines::DrawGreatCircleAtCelestialLatitude(TAngledStringDrawer* drawer, AngleLabelType type,
                                                    TOpenGLColour colour, double fade, double latitude,
                                                    double lineWidth) {
  FadeColour(colour, fade, drawer);
  fLabelPlaced = false;
  const long nRA = fChunks.GetNRA(), nDec = fChunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const VRect bounds = fChunks.GetChunkBounds();
  // Row 0 starts at the north pole. With 24 rows, latitude 0.5 gives 24 x 0.341 = 8.18, so row 8;
  // latitude -pi/2 would give 24, one past the end, which the clamp brings back to 23.
  long r = long(double(nDec) * (0.5 - latitude / M_PI));
  r = std::clamp(r, 0L, nDec - 1);
  if (r < bounds.top || r >= bounds.bottom) return;
  bool drewArc = false;
  TPolar lastFirst, lastSecond;
  for (long c = bounds.left; c < bounds.right; ++c) {
    if (!fChunks.IsChunkSetNoPoleCaps(c, r)) continue;
    lastFirst = Corner(double(c) * 2.0 * M_PI / double(nRA), latitude);
    lastSecond = Corner(double(c + 1) * 2.0 * M_PI / double(nRA), latitude);
    DrawLineAboutZAxis(drawer, type, lastFirst, lastSecond, colour, lineWidth);
    drewArc = true;
  }
  // A circle wholly inside the view left no edge to label at: label the end of its last arc.
  if (drawer != nullptr && drewArc && !fLabelPlaced && type != 0) {
    // The arc methods do not hand back window positions, so the ends of the last arc are projected
    // again.
    const TCartesian s(lastFirst), t(lastSecond);
    FPoint a, b;
    Project(s.x, s.y, s.z, a);
    Project(t.x, t.y, t.z, b);
    DrawLabelOnLine(drawer, a, b, b, modpi2(latitude), type);
  }
}

void TGridLines::DrawMeridian3(TAngledStringDrawer* drawer, AngleLabelType type, TOpenGLColour colour, double fade,
                               double lineWidth) {
  DrawGreatCircleAtCelestialLongitude(drawer, type, colour, fade, 0.0, true, lineWidth);
}

void TGridLines::DrawEquator3(TAngledStringDrawer* drawer, AngleLabelType type, TOpenGLColour colour, double fade,
                              double lineWidth) {
  DrawGreatCircleAtCelestialLatitude(drawer, type, colour, fade, 0.0, lineWidth);
}

void TGridLines::DrawGrid3(TAngledStringDrawer* drawer, bool longitudeLabels, AngleLabelType meridianType,
                           AngleLabelType parallelType, AngleLabelType primeMeridianType,
                           AngleLabelType equatorType, bool skipEquator, bool skipPrimeMeridian,
                           TOpenGLColour& colour, double fade, double lineWidth) {
  // The colour is the caller's own object here, unlike in the circle methods, which take a copy.
  // Passing it to a second call with a fade below 1 dims it again.
  FadeColour(colour, fade, drawer);
  const long nRA = fChunks.GetNRA(), nDec = fChunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const VRect bounds = fChunks.GetChunkBounds();
  const double raStep = 2.0 * M_PI / double(nRA), decStep = M_PI / double(nDec);
  for (long c = bounds.left; c < bounds.right; ++c) {
    fLabelPlaced = false;
    const double lon = double(c) * raStep;
    // Longitude 0, decided on the whole column number (wrapped columns are not negative).
    const bool prime = c % nRA == 0;
    if (prime && skipPrimeMeridian) continue;
    for (long r = bounds.top; r < bounds.bottom; ++r) {
      // A set chunk contributes only its left edge here and its upper edge in the loop below, so
      // neighbours do not draw a shared edge twice.
      if (!fChunks.IsChunkSet(c, r)) continue;
      DrawGreatCircleLine(drawer, prime ? primeMeridianType : meridianType, longitudeLabels,
                          Corner(lon, M_PI / 2 - double(r) * decStep), Corner(lon, M_PI / 2 - double(r + 1) * decStep),
                          colour, lineWidth);
    }
  }
  for (long r = bounds.top; r < bounds.bottom; ++r) {
    fLabelPlaced = false;
    const double lat = M_PI / 2 - double(r) * decStep;
    // With 24 rows this is row 12; with an odd number of rows no row edge lies on latitude 0, and
    // neither equatorType nor skipEquator has any effect.
    const bool equator = 2 * r == nDec;  // latitude 0, decided on the whole row number
    if (equator && skipEquator) continue;
    for (long c = bounds.left; c < bounds.right; ++c) {
      if (!fChunks.IsChunkSet(c, r)) continue;
      DrawLineAboutZAxis(drawer, equator ? equatorType : parallelType, Corner(double(c) * raStep, lat),
                         Corner(double(c + 1) * raStep, lat), colour, lineWidth);
    }
  }
  // The south cap reports one chunk only; the rest of the circle around it.
  if (fChunks.IsSouthPoleSet() && nRA > 1) {
    // The upper edge of the last row: with 24 rows, 7.5 degrees from the south pole. The loop adds
    // the arcs of columns 1 to nRA - 1, and since fLabelPlaced is not cleared first, they share
    // the label state of the last row walked above.
    const double lat = M_PI / 2 - double(nDec - 1) * decStep;
    for (long i = 1; i < nRA; ++i)
      DrawLineAboutZAxis(drawer, parallelType, Corner(double(i) * raStep, lat), Corner(double(i + 1) * raStep, lat),
                         colour, lineWidth);
  }
}
