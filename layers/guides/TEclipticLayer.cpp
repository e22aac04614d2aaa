#include "layers/guides/TEclipticLayer.h"

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "layers/guides/TEclipticOptions.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/UDrawingUtils.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 4;
}  // namespace

TEclipticLayer::TEclipticLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kEclipticCoordinates, situation, handler) {
  fCelestialLongitudes = 1;
  auto* options = new TEclipticOptions;
  options->fGridResolution = kGridResolution;
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 5);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 6);
}

void TEclipticLayer::DrawPoles(const VRect& frame) {
  TGuidesLayerBase::DrawPoles(frame);
  const auto* options = static_cast<const TEclipticOptions*>(fGuideOptions);
  TProjector* projector = GetProjector(fScene);
  if (projector == nullptr || gGDI.GetOpenGLDrawer() == nullptr) return;
  const FRect bounds(frame);
  const RGBColor kRed{65535, 0, 0};
  const TOpenGLColour red(&kRed);
  // Ecliptic longitudes 0, 180, 90 and 270 degrees.
  const struct {
    bool on;
    TCartesian point;
    SInt16 item;
  } points[] = {{options->fEquinoxes, TCartesian(1.0, 0.0, 0.0), 14},
                 {options->fEquinoxes, TCartesian(-1.0, 0.0, 0.0), 15},
                 {options->fSolstices, TCartesian(0.0, 1.0, 0.0), 16},
                 {options->fSolstices, TCartesian(0.0, -1.0, 0.0), 17}};
  for (const auto& p : points) {
    FPoint where;
    if (!p.on || !projector->CoordSphere2Window(fCoordinateSystem, p.point, where)) continue;
    if (where.h < bounds.left || where.h >= bounds.right || where.v < bounds.top || where.v >= bounds.bottom) continue;
    DrawLabeledCross(where, red, LStr255(kPoleLabelStrings, p.item));
  }
}
