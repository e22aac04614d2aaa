/*
 * Answers questions about a sky scene with neutral values when no sky view has installed its own
 * object. Callers go through Get, which follows one file-level pointer; it starts at a static
 * default object and Set redirects it. Most of the default answers are constants, while the patch
 * test computes a real result from the frame held by TSceneServices.
 */
#include "render/TSkyDrawingServices.h"

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "render/TSceneServices.h"

#include <algorithm>

namespace {

TSkyDrawingServices sDefaultServices;
TSkyDrawingServices* sServices = &sDefaultServices;

}  // namespace

TSkyDrawingServices::~TSkyDrawingServices() = default;

bool TSkyDrawingServices::CurrentlyDrawingOverWhiteSky(TScene*) { return false; }

bool TSkyDrawingServices::HandOverNameList(TScene*, TNameList*, double) { return false; }

bool TSkyDrawingServices::GetPostDrawView(TScene*, FRect&, TCartesian&, double&) { return false; }

bool TSkyDrawingServices::IsLocationBeingDragged(TScene*) { return false; }

bool TSkyDrawingServices::IsNightViewing() { return false; }
bool TSkyDrawingServices::WouldKeepCloseSelection(TScene*, FPoint const&, double) { return false; }
bool TSkyDrawingServices::AddCloseSelection(TScene*, FPoint const&, double, TSelection*) { return false; }

TScreenEnvironment* TSkyDrawingServices::GetScreenEnvironment(TScene*) { return nullptr; }

TScenePrintInfo const* TSkyDrawingServices::GetPrintInfo(TScene*) { return nullptr; }

TSphereWindowMapper* TSkyDrawingServices::GetMainProjector(TScene*) { return nullptr; }

SInt32 TSkyDrawingServices::GetProjection(TScene*) { return 4802; }

bool TSkyDrawingServices::WillPatchIntersectScene(TScene* scene, FPoint const& a, FPoint const& b, FPoint const& c,
                                                  FPoint const& d) {
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  // The box is built from the extremes, so the corners may come in any order. The comparisons
  // below are strict: a box that only touches the frame misses it, and so does one without height
  // or width. With a frame from 0 to 100, a box from 100 to 120 gives 100 < 100 and is dropped.
  const float top = std::min({a.v, b.v, c.v, d.v});
  const float bottom = std::max({a.v, b.v, c.v, d.v});
  const float left = std::min({a.h, b.h, c.h, d.h});
  const float right = std::max({a.h, b.h, c.h, d.h});
  // A non-empty intersection of the two rectangles.
  return std::max(top, extent.top) < std::min(bottom, extent.bottom) &&
         std::max(left, extent.left) < std::min(right, extent.right);
}

double TSkyDrawingServices::GetSecondPixelsPerRadian(TScene*) { return 0.0; }

void TSkyDrawingServices::SecondWindow2GazeSphereGuaranteed(TScene*, FPoint const&, TCartesian& out) {
  out = TCartesian(1.0, 0.0, 0.0);
}

bool TSkyDrawingServices::SecondGazeSphere2Window(TScene*, TCartesian const&, FPoint& out) {
  out = FPoint();
  return false;
}

TSkyDrawingServices& TSkyDrawingServices::Get() { return *sServices; }

TPlanetScene* TSkyDrawingServices::GetPlanetScene(TScene*) { return nullptr; }

void TSkyDrawingServices::DrawLayerNames(TScene*, long) {}

void TSkyDrawingServices::DrawSingleName(TScene*, long, long, unsigned long) {}

// An installed object must stay alive as long as it is installed, since Get dereferences the
// pointer without a test.
void TSkyDrawingServices::Set(TSkyDrawingServices* services) {
  sServices = services != nullptr ? services : &sDefaultServices;
}
