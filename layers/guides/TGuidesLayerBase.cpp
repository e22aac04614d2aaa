#include "layers/guides/TGuidesLayerBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TProduct.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "location/TLocation.h"
#include "platform/Resources.h"
#include "projection/TChunker.h"
#include "projection/TProjector.h"
#include "projection/TSparseChunker.h"
#include "render/CRGBColor.h"
#include "render/LabelLegibility.h"
#include "render/TAngledStringDrawer.h"
#include "render/TChunkerGrid.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "render/UDrawingUtils.h"

namespace {

// Wider than this (radians over 1000 pixels) the longitude lines follow the whole circle.
constexpr double kWideField = 0.6981317007977318;  // 40 degrees
// 900 million light years in astronomical units: no guide is drawn from farther away.
constexpr double kFarthestObserver = 56915761407257.695;

constexpr SInt16 kSpacingHoursStrings = 10075;
constexpr SInt16 kSpacingDecHStrings = 10076;
constexpr SInt16 kSpacingDegreesStrings = 10077;
constexpr SInt16 kSpacingDecDStrings = 10078;
constexpr char kDefaultSpacing[] = "0deg, 20deg";
constexpr long kNoEntryLines = 36;

// The fixed grid of resolution 7: 72 by 36 chunks of 5 degrees.
constexpr int kFixedGridResolution = 7;
constexpr long kFixedGridLongitudes = 72;
constexpr long kFixedGridLatitudes = 36;

bool Shown(const TFadingBoolean& s) { return TGuideOptionsBase::Shown(s); }

RGBColor LiftedLineColour(const RGBColor& colour) {
  const TOpenGLColour lifted =
      LabelLegibility::Lifted(TOpenGLColour(&colour), LabelLegibility::kMinimumLineLuminance);
  RGBColor out;
  lifted.GetRGBColor(&out);
  return out;
}

}  // namespace

std::unique_ptr<TGuidesLayerBase::SpacingList> TGuidesLayerBase::sGuideSpacingHours;
std::unique_ptr<TGuidesLayerBase::SpacingList> TGuidesLayerBase::sGuideSpacingDecH;
std::unique_ptr<TGuidesLayerBase::SpacingList> TGuidesLayerBase::sGuideSpacingDegrees;
std::unique_ptr<TGuidesLayerBase::SpacingList> TGuidesLayerBase::sGuideSpacingDecD;

TGuidesLayerBase::TGuidesLayerBase(CoordinateSystemEnum system, TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler), fCoordinateSystem(system) {
  // Every new guide layer reloads the lists, so that edited string lists take effect.
  sGuideSpacingHours.reset();
  sGuideSpacingDecH.reset();
  sGuideSpacingDegrees.reset();
  sGuideSpacingDecD.reset();
  LoadGuideSpacing(sGuideSpacingHours, kSpacingHoursStrings);
  LoadGuideSpacing(sGuideSpacingDecH, kSpacingDecHStrings);
  LoadGuideSpacing(sGuideSpacingDegrees, kSpacingDegreesStrings);
  LoadGuideSpacing(sGuideSpacingDecD, kSpacingDecDStrings);
}

TGuidesLayerBase::~TGuidesLayerBase() = default;

// ---------------------------------------------------------------- spacing

void TGuidesLayerBase::LoadGuideSpacing(std::unique_ptr<SpacingList>& list, SInt16 stringList) {
  if (list) return;
  list = std::make_unique<SpacingList>();
  // Up to the first empty item, or to the list's end.
  const SInt16 count = CountIndStrings(stringList);
  for (SInt16 item = 1; item <= count; ++item) {
    const LStr255 text(stringList, item);
    if (text.Length() == 0) break;
    TGridSpaceInfo info;
    info.Assign(text);
    list->push_back(info);
  }
  if (list->empty()) {
    TGridSpaceInfo info;
    info.Assign(LStr255(kDefaultSpacing));
    list->push_back(info);
  }
}

long TGuidesLayerBase::FieldToNumGridLines(const SpacingList* list, double field) {
  if (list == nullptr) return kNoEntryLines;
  for (const TGridSpaceInfo& info : *list)
    if (info.fField < field) return info.fNumLines;
  return kNoEntryLines;
}

void TGuidesLayerBase::ApplyGridResolution(int resolution, long& longitudes, long& latitudes) {
  if (resolution >= 8) return;
  if (resolution == 2 || resolution == 3 || resolution == 6) {
    longitudes *= 3;
    latitudes *= 3;
  } else if (resolution == 5 || resolution == 7) {
    longitudes /= 2;
    latitudes /= 2;
  }
}

TProjector* TGuidesLayerBase::GetProjector(TScene* scene) const {
  if (scene == nullptr) return nullptr;
  return dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
}

void TGuidesLayerBase::GetThetaPhiFields(TScene* scene, double& outTheta, double& outPhi) {
  TProjector* projector = GetProjector(scene);
  const double radiansPerPixel = projector != nullptr ? projector->GetRadiansPerPixel() : 0.0;
  outTheta = TSceneServices::Get().GetLabelScale(scene) * 1000.0 * radiansPerPixel;
  if (outTheta > kWideField || projector == nullptr) {
    outPhi = k2Pi;
    return;
  }
  TCartesian gaze;
  projector->GetGazeVector(fCoordinateSystem, gaze);
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  bool poleInView = false;
  for (double z : {1.0, -1.0}) {
    FPoint where;
    if (projector->CoordSphere2Window(fCoordinateSystem, TCartesian(0.0, 0.0, z), where) && where.h >= extent.left &&
        where.h < extent.right && where.v >= extent.top && where.v < extent.bottom)
      poleInView = true;
  }
  if (poleInView) {
    outPhi = k2Pi;
  } else {
    const double z = gaze.z;
    const double across = std::sqrt(std::max(0.0, 1.0 - z * z));
    outPhi = across > 0.0 ? outTheta / across : k2Pi;
  }
  outPhi = std::clamp(outPhi, 0.0, k2Pi);
}

void TGuidesLayerBase::GetGridLineCounts(TScene* scene, long& outLongitudes, long& outLatitudes) {
  double theta = 0.0;
  double phi = 0.0;
  GetThetaPhiFields(scene, theta, phi);
  const TGuideOptionsBase& o = *fGuideOptions;
  outLongitudes = FieldToNumGridLines(o.fLongitudeLabelType == 1 ? sGuideSpacingHours.get() : sGuideSpacingDegrees.get(), phi);
  outLatitudes = FieldToNumGridLines(o.fLatitudeLabelType == 2 ? sGuideSpacingDecH.get() : sGuideSpacingDecD.get(), theta) / 2;
  ApplyGridResolution(o.fGridResolution, outLongitudes, outLatitudes);
  // A chunker needs at least one chunk each way.
  outLongitudes = std::max(outLongitudes, 1L);
  outLatitudes = std::max(outLatitudes, 1L);
}

TChunkerBase* TGuidesLayerBase::MakeChunker(TScene* scene, const VRect& frame) {
  long longitudes = 0;
  long latitudes = 0;
  GetGridLineCounts(scene, longitudes, latitudes);
  // Making a chunker allocates its chunk records; a frame at the same zoom reuses the last
  // one, whose selection is then redone for this frame, so the drawing is the same.
  if (!fChunker || longitudes != fChunkerLongitudes || latitudes != fChunkerLatitudes) {
    fChunker = std::make_unique<TSparseChunker>(fCoordinateSystem, longitudes, latitudes, nullptr);
    fChunkerLongitudes = longitudes;
    fChunkerLatitudes = latitudes;
    ++fChunkersMade;
  }
  if (TProjector* projector = GetProjector(scene)) fChunker->SelectChunks(projector, frame, false);
  return fChunker.get();
}

// ---------------------------------------------------------------- what is shown

bool TGuidesLayerBase::GetLabelTypes(AngleLabelType& longitude, AngleLabelType& latitude, AngleLabelType& meridian,
                                     AngleLabelType& equator) {
  longitude = latitude = meridian = equator = 0;
  const TGuideOptionsBase& o = *fGuideOptions;
  if (o.GetShouldDrawLabels()) {
    longitude = o.fLongitudeLabelType;
    latitude = o.fLatitudeLabelType;
    meridian = o.fMeridianLabelType;
    equator = o.fEquatorLabelType;
  }
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->GetIsADomeProduct() && fCoordinateSystem == kEclipticCoordinates) equator = 0;
  if (!o.fLabelEquatorAndMeridian) meridian = equator = 0;
  return o.fLabelEquatorAndMeridian;
}

bool TGuidesLayerBase::ShouldDisplay(unsigned char) {
  TGuideOptionsBase& o = *fGuideOptions;
  const bool any = Shown(o.fGrid) || Shown(o.fEquator) || Shown(o.fMeridian) ||
                   o.GetDrawCircumpolarRegionBoundary() || o.GetDrawTelescopeSlewLimits() ||
                   o.GetDrawSelectionsHourAngles(fScene) || o.WillDrawPoles() || Shown(o.f3DGuides);
  if (!any) return false;
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  return location == nullptr || location->GetDistanceFromSun() <= kFarthestObserver;
}

double TGuidesLayerBase::PartAlpha(double partFade) const {
  return fGuideOptions->GetBrightness() * fGuideOptions->GetLayerOnFadeLevel() * partFade;
}

// ---------------------------------------------------------------- frames

void TGuidesLayerBase::CalculateLayer(TScene*, const QDRect&, unsigned char) {
  TGuideOptionsBase& o = *fGuideOptions;
  if (!Shown(o.f3DGuides)) return;
  Set3DGuideCentre();
  // The objects near the guide centre, collected while the frame is worked out, which the
  // axes then mark and name.
  if (!o.fIconic3DGuides && o.fDraw3DCoordSystem && fSituation != nullptr &&
      fSituation->GetSituationOptions().fMaxAutoSelections >= 1)
    fSituation->SetUpForCollectingAutoList(fGuideCentre, fCoordinateSystem);
}

void TGuidesLayerBase::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  SetContext(scene, flag);
  if (!ShouldDisplay(flag)) return;
  TGuideOptionsBase& o = *fGuideOptions;
  const bool labels = o.GetShouldDrawLabels();
  const bool poles = o.WillDrawPoles();
  if (labels || poles) {
    if (!fStringDrawer) fStringDrawer = std::make_unique<TAngledStringDrawer>();
    fStringDrawer->SetupForScene(scene, TSceneServices::Get().IsDrawingOffScreen(scene));
    RGBColor colour = o.GetLabelColour();
    if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&colour);
    if (labels && o.GetLabelFont() != nullptr) {
      LStr255 name;
      TFontFace* font = o.GetLabelFont();
      font->GetFontName(name);
      fStringDrawer->SetFont(name, font->GetFontSize(), &colour, TSceneServices::Get().GetLabelScale(scene),
                             static_cast<unsigned char>(font->GetFontStyle()));
    }
    if (poles) SetFont(TSceneServices::Get().GetLabelScale(scene));
  }
  if (Shown(o.fGrid) || Shown(o.fMeridian) || Shown(o.fEquator) || o.GetDrawCircumpolarRegionBoundary() ||
      o.GetDrawTelescopeSlewLimits() || o.GetDrawSelectionsHourAngles(scene))
    DrawGrid(scene, frame);
  DrawPoles(frame);
  DrawFancyLabelsAndTicks(scene, frame);
  if (Shown(o.f3DGuides)) {
    Set3DGuideCentre();
    if (o.fIconic3DGuides) {
      DrawIconic3DGuides(scene, kIconSize);
    } else {
      if (o.fDrawPlaneOfGuide) DrawPlaneOfGuide(scene);
      if (o.fDraw3DCoordSystem) Draw3DCoordSystem(scene);
    }
  }
}

void TGuidesLayerBase::DrawFancyLabelsAndTicks(TScene*, const VRect&) {}

void TGuidesLayerBase::DrawGrid(TScene* scene, const VRect& frame) {
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr || gGDI.GetOpenGLDrawer() == nullptr) return;
  TGuideOptionsBase& o = *fGuideOptions;
  RGBColor gridColour = o.fGridColour;
  RGBColor lineColour = o.fLineColour;
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) {
    CRGBColor::InvertColour(&gridColour);
    CRGBColor::InvertColour(&lineColour);
  } else {
    // Over the night sky the lines are drawn bright enough to be seen (the factory's dark red
    // equatorial grid stood 1.6:1 on black), hue kept; the chosen colours stay as chosen.
    gridColour = LiftedLineColour(gridColour);
    lineColour = LiftedLineColour(lineColour);
  }

  if (o.fGridResolution == kFixedGridResolution) {
    TChunker chunker(fCoordinateSystem, kFixedGridLongitudes, kFixedGridLatitudes, nullptr, nullptr);
    chunker.SelectChunks(projector, frame, false);
    TGridFading fading;
    fading.gridFade = PartAlpha(o.fGrid.GetFadeLevel());
    fading.meridianFade = PartAlpha(o.fMeridian.GetFadeLevel());
    fading.lineWidth = o.fLineWidth;
    ::DrawGrid(chunker, scene, gridColour, lineColour, o.fGridResolution, false, o.GetShouldDrawLabels(),
               Shown(o.fGrid), Shown(o.fMeridian), Shown(o.fEquator), &fading);
    return;
  }

  const double gridAlpha = PartAlpha(o.fGrid.GetFadeLevel());
  AngleLabelType longitudeType = 0;
  AngleLabelType latitudeType = 0;
  AngleLabelType meridianType = 0;
  AngleLabelType equatorType = 0;
  GetLabelTypes(longitudeType, latitudeType, meridianType, equatorType);
  TChunkerBase* chunker = MakeChunker(scene, frame);
  TChunkerGrid chunks(*chunker);
  TGridLines lines(chunks, scene);
  TAngledStringDrawer* drawer = fStringDrawer.get();

  // A pen of whole pixels, wider only when printing at a higher resolution; black lines keep
  // one pixel. The lines are drawn with the option set's width times the pen.
  const double penWidth = std::max(1.0, std::trunc(TSceneServices::Get().GetScale(scene) * 0.51));
  auto pen = [&](const RGBColor& colour) {
    const bool black = colour.red == 0 && colour.green == 0 && colour.blue == 0;
    const float w = black ? 1.0f : static_cast<float>(penWidth);
    gGDI.PenSize(FPoint(w, w));
    return o.fLineWidth * w;
  };
  const double meridianAlpha = PartAlpha(o.fMeridian.GetFadeLevel());
  const double equatorAlpha = PartAlpha(o.fEquator.GetFadeLevel());
  if (Shown(o.fMeridian)) {
    const double width = pen(lineColour);
    lines.DrawMeridian3(drawer, meridianType, TOpenGLColour(&lineColour), meridianAlpha, width);
  }
  if (Shown(o.fEquator)) {
    const double width = pen(lineColour);
    lines.DrawEquator3(drawer, equatorType, TOpenGLColour(&lineColour), equatorAlpha, width);
  }
  if (Shown(o.fGrid)) {
    const double width = pen(gridColour);
    gGDI.RGBForeColor(&gridColour);
    TOpenGLColour colour(&gridColour);
    // The separately drawn equator and meridian cover the grid's own lines there.
    lines.DrawGrid3(drawer, fCelestialLongitudes != 0, longitudeType, latitudeType, meridianType, equatorType,
                    equatorAlpha >= gridAlpha, meridianAlpha >= gridAlpha, colour, gridAlpha, width);
  }
  if (o.GetDrawCircumpolarRegionBoundary()) DrawCircumpolarRegionBoundary(scene, chunker);
  if (o.GetDrawTelescopeSlewLimits()) DrawTelescopeSlewLimits(scene, chunker);
  // The hour angles of the drawn scene's own situation, whichever scene is active.
  if (o.GetDrawSelectionsHourAngles(scene)) DrawSelectionsHourAngles(scene, chunker);
  gGDI.PenSize(FPoint(1.0f, 1.0f));
}

void TGuidesLayerBase::DrawPoles(const VRect& frame) {
  if (!Shown(fGuideOptions->fPoles)) return;
  TProjector* projector = GetProjector(fScene);
  if (projector == nullptr || gGDI.GetOpenGLDrawer() == nullptr) return;
  const FRect bounds(frame);
  const RGBColor kRed{65535, 0, 0};
  const TOpenGLColour red(&kRed);
  if (TFontFace* font = GetFont()) font->UseFont(1.0);
  const struct {
    double z;
    const LStr255* label;
  } poles[] = {{1.0, &fNorthPoleLabel}, {-1.0, &fSouthPoleLabel}};
  for (const auto& pole : poles) {
    FPoint where;
    if (!projector->CoordSphere2Window(fCoordinateSystem, TCartesian(0.0, 0.0, pole.z), where)) continue;
    if (where.h < bounds.left || where.h >= bounds.right || where.v < bounds.top || where.v >= bounds.bottom) continue;
    DrawLabeledCross(where, red, *pole.label);
  }
}
