/*
 * Collects points while registered with gGDI as the recording polygon, then fills or outlines the
 * shape they make. Filling hands the polygon to the bound drawer's tessellator, or replays the
 * points in QuickDraw when no drawer is bound; outlining goes through gGDI line by line.
 */
#include "render/TPolygon.h"

#include <new>

#include "platform/QuickDraw.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr std::size_t kInitialRoom = 40;  // points

}  // namespace

TPolygon::TPolygon() {
  fPoints.reserve(kInitialRoom);
  gGDI.SetRecordingPolygon(this);
}

TPolygon::~TPolygon() {
  // Another polygon may have taken over the recording since; only this one's own registration is
  // withdrawn, so gGDI keeps no pointer to a destroyed polygon.
  if (gGDI.GetRecordingPolygon() == this) gGDI.SetRecordingPolygon(nullptr);
  FreeNodes();
}

void TPolygon::AddPointNormal(FPoint point) {
  if (point.v != fLastPoint.v || point.h != fLastPoint.h) AddPointNoRedundantCheck(point);
}

void TPolygon::AddPointNoRedundantCheck(FPoint point) {
  fPoints.push_back(point);
  fLastPoint = point;
}

void TPolygon::SetCenterPoint(FPoint centre) {
  fCenter = centre;
  fHasCenter = true;
}

void TPolygon::ClosePoly() {
  if (gGDI.GetRecordingPolygon() == this) gGDI.SetRecordingPolygon(nullptr);
}

void TPolygon::PaintPoly(TOpenGLColour const& colour) {
  if (GetCount() < 3) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) {
    PolyHandle polygon = OpenPoly();
    if (polygon == nullptr) return;
    // Whole pixels, truncated toward zero.
    const Point first = {SInt16(fPoints.front().v), SInt16(fPoints.front().h)};
    ::MoveTo(first.h, first.v);
    for (std::size_t k = 1; k < fPoints.size(); ++k) ::LineTo(SInt16(fPoints[k].h), SInt16(fPoints[k].v));
    ::ClosePoly();
    colour.RGBForeColor();
    ::PaintPoly(polygon);
    KillPoly(polygon);
    return;
  }
  // The tessellator call takes no colour: vertices find it through their node's owner, so it must
  // be stored first.
  fColour = colour;
  TOpenGLDrawer::StateSetTexturingOff();
  std::vector<TPolygon*> list{this};
  drawer->TesselatePolygons(list);
}

void TPolygon::FramePoly(TOpenGLColour const& colour, float width) {
  if (GetCount() < 2) return;
  for (std::size_t k = 1; k < fPoints.size(); ++k) gGDI.LineTo(fPoints[k - 1], fPoints[k], colour, width, 0);
  gGDI.LineTo(fPoints.front(), fPoints.back(), colour, width, 0);
}

bool TPolygon::ConstructTesselatorNodes(Boolean forward) {
  FreeNodes();
  const long count = GetCount();
  // True does not promise nodes: an empty polygon succeeds with a null array.
  if (count == 0) return true;
  fNodes = new (std::nothrow) TTessNode[std::size_t(count)];
  if (fNodes == nullptr) return false;
  fNodeCount = count;
  for (long k = 0; k < count; ++k) {
    // Of four points, the reverse order takes 4, 3, 2, 1; each node keeps its point's own number
    // either way.
    const long n = forward ? k + 1 : count - k;
    const FPoint& p = GetPoint(n);
    fNodes[k] = TTessNode{double(p.h), double(p.v), 0.0, this, SInt32(n)};
  }
  return true;
}

void TPolygon::FreeNodes() {
  delete[] fNodes;
  fNodes = nullptr;
  fNodeCount = 0;
}
