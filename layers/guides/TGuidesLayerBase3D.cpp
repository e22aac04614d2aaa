// The three-dimensional guides of a coordinate guide: its centre in space, the square grid in
// its fundamental plane, the three labelled axes, and the iconic axis cross. Positions are
// heliocentric, AU, in the guide's coordinate system.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "layers/TChunkedLayer.h"
#include "layers/guides/T3DLineDrawer.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "location/TSpaceShipLocation.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "render/UDrawingUtils.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"

namespace {

// 28,000 light years, AU: the distance of the galactic centre.
constexpr double kGalacticCentreDistance = 1770712577.1146839;
constexpr double kLightYearsPerAU = 1.581284301127236e-05;
// Beyond this radius (AU) the axes are marked in light years.
constexpr double kLightYearAxes = 10000.0;
// String list 10014 items 11 to 13: the axis names.
constexpr SInt16 kAxisNameStrings = 10014;
constexpr SInt16 kAxisNameItem = 11;
constexpr PlanetID kEarthPlanet = 4;
constexpr unsigned short kPlaneBrightening = 0x1111;

TOpenGLColour ColourFor(RGBColor rgb, bool overWhite, bool brighten) {
  if (brighten) BrightenColour(rgb, kPlaneBrightening);
  if (overWhite) CRGBColor::InvertColour(&rgb);
  return TOpenGLColour(&rgb);
}

double Length(TCartesian const& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Enough of a view for a ship to lay its dashboard out in: the drawn extent.
class DashboardView : public TLocationScene {
 public:
  explicit DashboardView(const FRect& extent)
      : fExtent(SInt16(extent.top), SInt16(extent.left), SInt16(extent.bottom), SInt16(extent.right)) {}
  TSituation* GetSituation() override { return nullptr; }
  TLocationProjector* GetProjector() override { return nullptr; }
  double GetFrameToFrameTime() override { return 0.0; }
  void GetQDExtent(QDRect& out) override { out = fExtent; }
  double GetExtentHeight() override { return fExtent.bottom - fExtent.top; }

 private:
  QDRect fExtent;
};

}  // namespace

void TGuidesLayerBase::SetGuideCentreToDefault() { fGuideCentre = TCartesian(0.0, 0.0, 0.0); }

TCartesian TGuidesLayerBase::FromSystem(CoordinateSystemEnum from, TCartesian const& v) const {
  TCartesian out = v;
  if (fSituation != nullptr && from != fCoordinateSystem)
    fSituation->CoordSystem2CoordSystemFloat(from, fCoordinateSystem, v, out);
  return out;
}

void TGuidesLayerBase::SetGuideCentreToGalacticCentre() {
  fGuideCentre = FromSystem(kGalacticCoordinates, TCartesian(kGalacticCentreDistance, 0.0, 0.0));
}

bool TGuidesLayerBase::SetGuideCentreToRotationCentre() {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location == nullptr) return false;
  TCartesian v;
  CoordinateSystemEnum system = kJ2000Coordinates;
  location->GetRotationCentre(v, system);
  fGuideCentre = FromSystem(system, v);
  return true;
}

void TGuidesLayerBase::Set3DGuideCentre() {
  TSituation* situation = fSituation;
  switch (fGuideOptions->f3DGuideCentre) {
    case 1:
      fGuideCentre = TCartesian(0.0, 0.0, 0.0);
      return;
    case 2:
      if (TDynamicPlanet* earth = situation != nullptr ? situation->FindPlanet(kEarthPlanet) : nullptr) {
        TCartesian v;
        earth->GetSunPlanetVector(v);
        fGuideCentre = FromSystem(kJNowCoordinates, v);
        return;
      }
      break;
    case 3:
      SetGuideCentreToGalacticCentre();
      return;
    case 4:
      if (TSelection* selected = situation != nullptr ? situation->GetSelected() : nullptr) {
        TCartesian v;
        if (selected->Get3DLocation(v, situation)) {
          fGuideCentre = FromSystem(kJ2000Coordinates, v);
          return;
        }
      }
      break;
    case 5:
      if (SetGuideCentreToRotationCentre()) return;
      break;
    default:
      break;
  }
  SetGuideCentreToDefault();
}

void TGuidesLayerBase::DrawPlaneOfGuide(TScene* scene) {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (scene == nullptr || location == nullptr) return;
  TCartesian viewer;
  location->GetLocationXYZ(fCoordinateSystem, viewer);
  const TCartesian c = fGuideCentre;
  const double d = Length(TCartesian(viewer.x - c.x, viewer.y - c.y, viewer.z - c.z));
  if (d <= 0.0) return;
  const double h = 0.55 * d;
  const bool white = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  TGuideOptionsBase& o = *fGuideOptions;
  TOpenGLColour axis = ColourFor(o.fLineColour, white, true);
  TOpenGLColour plane = ColourFor(o.fPlaneColour, white, true);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) {
    axis.MultByFactor(float(o.f3DGuides.GetFadeLevel()));
    plane.MultByFactor(float(o.f3DGuides.GetFadeLevel()));
  }
  TFontFace* font = GetFont();
  if (font != nullptr) font->UseFont(1.0);
  FontInfo info{};
  gGDI.GetFontInfo(&info);
  T3DLineDrawer lines(scene, fCoordinateSystem, viewer, plane, 1, d - 1.2 * h, d + 1.4 * h, info.ascent, font,
                      o.f3DLabelsInNameLists ? 1 : 0);
  if (drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
    drawer->StateSetLineWidth(1.0f);
    TOpenGLDrawer::StateSetTexturingOff();
  }
  const double step = 2.0 * h / 7.0;
  for (int k = 0; k <= 7; ++k)
    lines.Draw3DLine(TCartesian(c.x - h, c.y - h + k * step, c.z), nullptr, TCartesian(c.x + h, c.y - h + k * step, c.z),
                     nullptr);
  for (int k = 0; k <= 7; ++k)
    lines.Draw3DLine(TCartesian(c.x - h + k * step, c.y - h, c.z), nullptr, TCartesian(c.x - h + k * step, c.y + h, c.z),
                     nullptr);
  lines.fColour = axis;
  lines.Draw3DLine(c, nullptr, TCartesian(c.x + h, c.y, c.z), nullptr);
}

void TGuidesLayerBase::Draw3DCoordSystem(TScene* scene) {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (scene == nullptr || location == nullptr) return;
  TCartesian viewer;
  location->GetLocationXYZ(fCoordinateSystem, viewer);
  const TCartesian c = fGuideCentre;
  const double r = 0.55 * Length(TCartesian(viewer.x - c.x, viewer.y - c.y, viewer.z - c.z));
  if (r <= 0.0) return;
  TGuideOptionsBase& o = *fGuideOptions;
  const bool white = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  TOpenGLColour colours[3] = {ColourFor(o.fXAxisColour, white, false), ColourFor(o.fYAxisColour, white, false),
                              ColourFor(o.fZAxisColour, white, false)};
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) {
    const float f = float(o.f3DGuides.GetFadeLevel());
    for (TOpenGLColour& colour : colours) {
      colour.MultByFactor(f);
      colour.alpha = f;
    }
  }
  TFontFace* font = GetFont();
  if (font != nullptr) font->UseFont(1.0);
  FontInfo info{};
  gGDI.GetFontInfo(&info);
  T3DLineDrawer lines(scene, fCoordinateSystem, viewer, colours[0], 1, r, 2.4 * r, info.ascent, font,
                      o.f3DLabelsInNameLists ? 1 : 0);
  // Tick distances: nice numbers of AU, or of light years for a large guide.
  const double unit = r > kLightYearAxes ? kLightYearsPerAU : 1.0;
  const double n1 = NiceNum(r * unit, 1);
  const double n2 = NiceNum(n1 / 2.0, 1);
  const double n3 = NiceNum(n2 / 2.0, 1);
  const double s1 = n1 / unit, s2 = n2 / unit, s3 = n3 / unit;
  const double t1 = std::min(r, s1);
  auto places = [](double n) { return n < 1.0 ? 2L : n < 10.0 ? 1L : 0L; };
  LStr255 l1, l2, l3, empty;
  if (o.GetShouldDrawLabels()) {
    UStrings::Distance2String(t1 * kMetresPerAU, places(n1), l1, kAutomaticDistanceUnit, 1);
    UStrings::Distance2String(s2 * kMetresPerAU, places(n2), l2, kAutomaticDistanceUnit, 1);
    if (r < 5.0 * s3) UStrings::Distance2String(s3 * kMetresPerAU, places(n3), l3, kAutomaticDistanceUnit, 1);
  }
  gGDI.PenSize(FPoint(2.0f, 2.0f));
  if (drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
    drawer->StateSetLineWidth(2.0f);
    TOpenGLDrawer::StateSetTexturingOff();
  }
  for (int axis = 0; axis < 3; ++axis) {
    LStr255 name(kAxisNameStrings, SInt16(kAxisNameItem + axis));
    if (!o.GetShouldDrawLabels()) name = LStr255();
    auto at = [&](double offset) {
      TCartesian p = c;
      (axis == 0 ? p.x : axis == 1 ? p.y : p.z) += offset;
      return p;
    };
    lines.fColour = colours[axis];
    struct Piece { double from, to; LStr255* label; };
    const Piece pieces[] = {{-r, -t1, &empty}, {-t1, -s2, &empty}, {-s2, -s3, &empty}, {-s3, s3, &l3},
                            {s3, s2, &l2},     {s2, t1, &l1},      {t1, r, &name}};
    for (Piece const& piece : pieces) lines.Draw3DLine(at(piece.from), nullptr, at(piece.to), piece.label);
  }
  gGDI.PenSize(FPoint(1.0f, 1.0f));
  if (drawer != nullptr) drawer->StateSetLineWidth(1.0f);
  // The selected objects, out to a little beyond the axes.
  if (o.fDraw3DSelections) {
    const TSelectionList& selections = fSituation->GetSelections();
    for (ArrayIndexT k = 1; k <= ArrayIndexT(selections.GetCount()); ++k)
      Draw3DSelection(selections[k], scene, lines, 1.3 * r);
  }
  // The objects collected near the centre this frame.
  const TSituationOptions& settings = fSituation->GetSituationOptions();
  if (const TSelectionList* automatic = fSituation->GetAutoSelections();
      settings.fAutoSelect && settings.fMaxAutoSelections >= 1 && automatic != nullptr && automatic->GetCount() > 0) {
    for (ArrayIndexT k = 1; k <= ArrayIndexT(automatic->GetCount()); ++k)
      Draw3DSelection((*automatic)[k], scene, lines, 1.3 * r);
    AddAutoSelectionLabels(scene, *automatic);
  }
}

void TGuidesLayerBase::DrawIconic3DGuides(TScene* scene, double iconSize) {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  TProjector* projector = TChunkedLayer::GetSceneProjector(scene);
  if (location == nullptr || projector == nullptr) return;
  TCartesian viewer;
  location->GetLocationXYZ(fCoordinateSystem, viewer);
  const TCartesian c = fGuideCentre;
  const double d = Length(TCartesian(viewer.x - c.x, viewer.y - c.y, viewer.z - c.z));
  if (d <= 0.0) return;
  const double a = iconSize * projector->GetRadiansPerPixel() * d * 0.7;
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  FPoint anchor(float(extent.top + iconSize), float(extent.right - iconSize));
  // On a spaceship the top right belongs to the instruments: the cross sits beside the
  // dashboard's top left corner instead.
  if (auto* ship = dynamic_cast<TSpaceShipLocation*>(location)) {
    DashboardView view(extent);
    QDRect dashboard;
    ship->GetHUDRect(&view, dashboard);
    anchor = FPoint(float(dashboard.top + iconSize), float(dashboard.left - iconSize));
  }
  const bool white = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  TGuideOptionsBase& o = *fGuideOptions;
  const TOpenGLColour colours[3] = {ColourFor(o.fXAxisColour, white, false), ColourFor(o.fYAxisColour, white, false),
                                    ColourFor(o.fZAxisColour, white, false)};
  TCartesian gaze;
  projector->GetGazeVector(fCoordinateSystem, gaze);
  const double g = Length(gaze);
  if (g <= 0.0) return;
  const TCartesian c0(viewer.x + gaze.x / g * d, viewer.y + gaze.y / g * d, viewer.z + gaze.z / g * d);
  auto project = [&](TCartesian const& p, FPoint& out) {
    const TCartesian v(p.x - viewer.x, p.y - viewer.y, p.z - viewer.z);
    const double l = Length(v);
    return l > 0.0 && projector->CoordSphere2Window(fCoordinateSystem, TCartesian(v.x / l, v.y / l, v.z / l), out);
  };
  FPoint origin;
  if (!project(c0, origin)) return;
  const TCartesian ends[3] = {TCartesian(c0.x + a, c0.y, c0.z), TCartesian(c0.x, c0.y + a, c0.z),
                              TCartesian(c0.x, c0.y, c0.z + a)};
  for (int k = 0; k < 3; ++k) {
    FPoint end;
    if (!project(ends[k], end)) continue;
    const FPoint shifted(end.v - origin.v + anchor.v, end.h - origin.h + anchor.h);
    gClipper.LineTo(anchor, shifted, colours[k], 2.0f, 0);
  }
}
