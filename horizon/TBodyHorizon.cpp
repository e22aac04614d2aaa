#include "horizon/TBodyHorizon.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/BodyInfo.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPanoLocationAssociation.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TSegmentedImage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TPlanetHorizonPainter.h"
#include "document/TSituation.h"
#include "document/TStarballAgent.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "layers/background/TBackgroundLayer.h"
#include "horizon/TDistantGlows.h"
#include "horizon/THorizonOptions.h"
#include "horizon/THorizonSkyOverlay.h"
#include "layers/TLayerHandlerFactories.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaOptions.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetLayerDrawingContext.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

long TBodyHorizon::sCurrentHorizonPanoramaRef = -1;
long TBodyHorizon::sLastVertices = 0;
long TBodyHorizon::sLastCompassLabels = 0;
unsigned TBodyHorizon::sHorizonDisplayList = 0;
TBodyHorizon::AssociationsSource TBodyHorizon::sAssociations = nullptr;

namespace {

// The drawer's state at the end of the horizon's display list.
TOpenGLDrawer::OpenGLState sListEndState = TOpenGLDrawer::kDefault;
// Above this height over the radius the geometric dip replaces refraction (about 333 m on
// the Earth).
constexpr double kDipHeightRatio = 5.220957834102105e-05;
// Above this height over the radius the limb and the flat horizon are drawn under the style.
constexpr double kHighAboveRatio = 2e-06;
constexpr int kHorizonSteps = 96;
constexpr double kFiveDegrees = 0.08726646259971647;
constexpr double kSolarRadiusAU = 0.004652472636912;
constexpr double kDarkDepth = 0.009890780871052;


// The single-tile picture of the body's map and the point of it under the observer: s from
// the longitude (east positive, 0.5 at the prime meridian), t from the latitude (0 at the
// north pole). Null when the body has no map or it cannot be loaded.
TOpenGLTexture* GroundTexture(TDynamicPlanet& body, TSituation* situation, float& s, float& t) {
  TStaticPlanet* model = body.GetStaticPlanet();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (model == nullptr || location == nullptr) return nullptr;
  TMipMappedTiledImage* image = model->GetImage();
  TSegmentedImage* level = image != nullptr ? image->GetSegmentedImage(256.0f, true) : nullptr;
  TOpenGLTexture* texture = level != nullptr ? level->LoadImage(1, 1, false) : nullptr;
  if (texture == nullptr || texture == kNoTextureAvailPtr || texture->GetTextureID() == 0) return nullptr;
  TCartesian surface;
  location->GetSurfaceLocation(surface);
  const TPolar where(surface);
  s = float(0.5 + 0.5 * modpi(where.phi) / kPi);
  t = float(0.5 - 0.5 * where.theta / kHalfPi);
  return texture;
}

// A dome edition whose starball moves the sky: one of its daily, annual, latitude or
// precession motions is running (the heading motion only turns the view).
bool StarballIsMoving(const TSituation& situation) {
  const TProduct* product = TProduct::GetProduct(false);
  if (product == nullptr || !product->GetIsADomeProduct()) return false;
  for (const TAgent* agent : situation.GetAgents()) {
    const auto* starball = dynamic_cast<const TStarballAgent*>(agent);
    if (starball == nullptr || !starball->IsActive()) continue;
    switch (starball->GetLabelItem()) {
      case TStarballAgent::kDailyLabel:
      case TStarballAgent::kAnnualLabel:
      case TStarballAgent::kLatitudeLabel:
      case TStarballAgent::kPrecessionLabel:
        return true;
      default:
        break;
    }
  }
  return false;
}

TCartesian Circle(double c, double s, int step) {
  const double phi = step * (2.0 * 3.141592653589793 / kHorizonSteps);
  return TCartesian(c * std::cos(phi), c * std::sin(phi), s);
}

TLabelOptions* Install_MakeOptions() {
  auto* options = new THorizonOptions;
  options->UseFactoryDefaults();
  return options;
}

// Hands the body drawing's near-surface case to the horizon's own drawing.
class TBodyHorizonPainter : public TPlanetHorizonPainter {
 public:
  void DrawHorizon(TDynamicPlanet& home, TPlanetScene& scene) override {
    TBodyHorizon::DrawHorizon(home, dynamic_cast<TScene*>(&scene));
  }
};

TBodyHorizonPainter gBodyHorizonPainter;
THorizonSkyOverlay gSkyOverlay;

}  // namespace

void TBodyHorizon::Install() {
  THorizonOptions::RegisterClass();
  TPanoramaOptions::RegisterClass();
  TLayerHandlerFactories::Get().fLayerFiles[TLayerHandlerFactories::kPanoramaLayerFile] = &TPanoramaLH::CreateFromLayerFile;
  TPanoramaList::MakeHorizonLists();
  TDistantGlows::MakeLightDomes();
  TPlanetLayer::SetHorizonOptionsFactory(&Install_MakeOptions);
  TPlanetHorizonPainter::Install(&gBodyHorizonPainter);
  TSkyOverlayPainter::Install(&gSkyOverlay);
}

void TBodyHorizon::Uninstall() {
  if (TPlanetHorizonPainter::Get() == &gBodyHorizonPainter) TPlanetHorizonPainter::Install(nullptr);
  if (TSkyOverlayPainter::Get() == &gSkyOverlay) TSkyOverlayPainter::Install(nullptr);
  TPlanetLayer::SetHorizonOptionsFactory(nullptr);
  TPanoramaList::DisposeHorizonLists();
  TDistantGlows::DisposeLightDomes();
  TLayerHandlerFactories::Get().fLayerFiles[TLayerHandlerFactories::kPanoramaLayerFile] = nullptr;
  sCurrentHorizonPanoramaRef = -1;
}

void TBodyHorizon::DrawHorizon(TDynamicPlanet& body, TPlanetScene& scene) {
  DrawHorizon(body, dynamic_cast<TScene*>(&scene));
}

// ---------------------------------------------------------------- answers

double TBodyHorizon::SinAltitudeOfHorizon(bool onEarth, double h, double R, double F) {
  const double fallback = onEarth ? -kRefractionSine : 0.0;
  if (!(R > 0.0) || h / R <= kDipHeightRatio || !(F > 0.0)) return fallback;
  const double answer = -((h + R) * (h + R) + F * F - R * R) / (2.0 * F * (h + R));
  return std::max(answer, -1.0);
}

double TBodyHorizon::GetSinAltitudeOfHorizon(TDynamicPlanet& body, TLocation* location) {
  const bool planetLocation = location != nullptr && location->GetLocationKind() == kPlanetLocationKind;
  const double metres = planetLocation ? location->GetElevation() : 0.0;
  const double F = metres > 0.0 ? body.GetFurthest(metres) : 0.0;
  return SinAltitudeOfHorizon(body.GetPlanetID() == kEarthID, metres * kAUPerMetre, body.GetRadius(), F);
}

bool TBodyHorizon::IsDark(TDynamicPlanet& body) {
  TCartesian sun;
  body.GetSunPlanetVector(sun);
  const TCartesian& viewer = body.GetViewerPlanetVectorCached();
  const double sunLength = sun.GetLength();
  if (sunLength != 0.0 &&
      sun.GetDotProduct(viewer) <= sunLength * viewer.GetLength() * (-kSolarRadiusAU / sunLength - kDarkDepth))
    return true;
  // By day on the Earth, a total eclipse of the Sun darkens the ground: the viewer stands in
  // the Moon's umbra (the viewer's place from the Sun is the body's less the viewer-to-body).
  if (body.GetPlanetID() != kEarthID) return false;
  TDynamicPlanet* moon = body.FindPlanet(kMoonID);
  if (moon == nullptr) return false;
  double depth = 0.0;
  return moon->IsViewerInUmbraShadow(depth, sun - viewer);
}

double TBodyHorizon::DayFactor(double a) {
  if (a > kFiveDegrees) return 1.0;
  if (a <= -kFiveDegrees) return 0.0;
  return (a + kFiveDegrees) / (2.0 * kFiveDegrees);
}

THorizonOptions* TBodyHorizon::GetHorizonOptions(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) return nullptr;
  auto* layer = dynamic_cast<TPlanetLayer*>(situation->FindLayer(kPlanetLayerID));
  return layer != nullptr ? dynamic_cast<THorizonOptions*>(layer->GetHorizonOptions()) : nullptr;
}

// ---------------------------------------------------------------- drawing

void TBodyHorizon::DrawHorizon(TDynamicPlanet& body, TScene* scene) {
  sLastVertices = 0;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || scene == nullptr || scene->GetSituation() == nullptr) return;
  TSituation* situation = scene->GetSituation();
  auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  THorizonOptions* options = GetHorizonOptions(scene);
  TProjector* projector = scene->GetProjector();
  auto* background = dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer());
  const bool shown = options != nullptr && options->GetShouldDrawLayer() && projector != nullptr &&
                     projector->CanShowHorizons() && location != nullptr;
  // The rings of a ringed body stand behind the sky and the ground.
  auto* planets = dynamic_cast<TPlanetLayer*>(situation->FindLayer(kPlanetLayerID));
  if (body.HasRings() && planets != nullptr) {
    TPlanetLayerDrawingContext context(*planets, TPlanetLH::sSingleInstance, nullptr, nullptr);
    TPlanetDrawer::DrawBackRings(body, *scene, context);
  }
  const bool translucent =
      options != nullptr && scene->ShouldDrawHorizonAsTranslucent() && options->GetStyle() != THorizonOptions::kGrassStyle;
  long reference = -1;
  SelectPanoramicHorizon(body, scene, reference);
  const bool labels = options != nullptr && options->GetShouldDrawLabels();
  if (!shown) {
    if (background != nullptr) background->DrawSky(scene, false);
    // A dome shows the compass points even without the horizon.
    TProduct* product = TProduct::GetProduct(false);
    if (labels && product != nullptr && product->GetIsADomeProduct())
      DrawCompassPoints(body, GetSinAltitudeOfHorizon(body, situation->GetLocation()), scene, kOptionsFade, nullptr);
    return;
  }
  // A see-through panorama: the ground is marked in the stencil first, and the sky painted
  // only where it is not, so that the sky does not wash over the ground seen through.
  bool stencil = TOpenGLDrawer::sStencilBuffer && !scene->IsPrinting() && translucent &&
                 options->GetStyle() == THorizonOptions::kPanoramaStyle;
  if (stencil) stencil = MarkGroundInStencil(body, scene, location, translucent);
  bool flatDrawn = false;
  const double elevationAU = location->GetElevation() * kAUPerMetre;
  if (body.GetRadius() > 0.0 && elevationAU / body.GetRadius() > kHighAboveRatio) {
    // Off the ground the Earth's air shows along the limb under the horizon.
    if (body.GetPlanetID() == kEarthID && planets != nullptr) {
      TPlanetLayerDrawingContext context(*planets, TPlanetLH::sSingleInstance, nullptr, nullptr);
      TPlanetDrawer::DrawPlanetEdgeAtmosphere(body, *scene, context);
    }
    sLastVertices += DrawVectorHorizon(body, scene, *options);
    flatDrawn = true;
  }
  if (background != nullptr) background->DrawSky(scene, stencil);
  // The glows of distant towns over the sky, before the ground.
  TDistantGlows::DrawDistantLightPollution(scene);
  if (!stencil) {
    DrawCorrectStyleHorizon(body, scene, location, flatDrawn, translucent, labels);
  } else {
    glDisable(GL_STENCIL_TEST);
    glCallList(sHorizonDisplayList);
    // The list leaves OpenGL in the state its recording ended in: the drawer is told.
    drawer->StateSet(sListEndState);
    if (labels) DrawCompassPoints(body, GetSinAltitudeOfHorizon(body, location), scene, kOptionsFade, nullptr);
  }
  drawer->StateSet(TOpenGLDrawer::kDefault);
}

bool TBodyHorizon::MarkGroundInStencil(TDynamicPlanet& body, TScene* scene, TPlanetLocation* location,
                                       bool translucent) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (sHorizonDisplayList == 0) sHorizonDisplayList = glGenLists(1);
  if (sHorizonDisplayList == 0) return false;
  const TOpenGLDrawer::OpenGLState previous = drawer->GetState();
  drawer->StateSet(TOpenGLDrawer::kDefault);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  // The ground is made in window coordinates of this frame's view, so the list is recorded
  // anew each frame (and drawn as it is recorded, which loads any picture it needs).
  glNewList(sHorizonDisplayList, GL_COMPILE_AND_EXECUTE);
  DrawCorrectStyleHorizon(body, scene, location, false, translucent, false);
  glEndList();
  sListEndState = drawer->GetState();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  drawer->StateSet(previous);
  return true;
}

bool TBodyHorizon::DrawCorrectStyleHorizon(TDynamicPlanet& body, TScene* scene, TPlanetLocation* location,
                                           bool flatDrawn, bool translucent, bool compassPoints) {
  THorizonOptions* options = GetHorizonOptions(scene);
  if (options == nullptr) return false;
  const auto drawCompassPoints = [&] {
    if (compassPoints) DrawCompassPoints(body, GetSinAltitudeOfHorizon(body, location), scene, kOptionsFade, nullptr);
  };
  switch (options->GetStyle()) {
    case THorizonOptions::kFlatStyle:
      if (!flatDrawn) sLastVertices += DrawVectorHorizon(body, scene, *options);
      drawCompassPoints();
      return true;
    case THorizonOptions::kPanoramaStyle:
    case THorizonOptions::kGrassStyle: {
      const bool plotted = DrawPanoramicHorizon(body, scene, translucent);
      drawCompassPoints();
      if (plotted) return true;
      [[fallthrough]];
    }
    case THorizonOptions::kSceneryStyle:
      // The scenery draws its own compass points.
      return Draw3DHorizon(body, scene, location, translucent);
    default:
      return false;
  }
}

long TBodyHorizon::DrawVectorHorizon(TDynamicPlanet& body, TScene* scene, const THorizonOptions& options) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (drawer == nullptr || projector == nullptr) return 0;
  TSituation* situation = scene->GetSituation();
  const double s = GetSinAltitudeOfHorizon(body, situation != nullptr ? situation->GetLocation() : nullptr);
  const double c = std::sqrt(std::max(0.0, 1.0 - s * s));
  const bool whiteSky = scene->CurrentlyDrawingOverWhiteSky();
  const UInt8 style = options.GetStyle();
  const UInt8 translucency = options.GetStoredTranslucency();
  long vertices = 0;

  struct Ring {
    double c, s;
  };
  FPoint points[3][kHorizonSteps + 1];
  bool visible[3][kHorizonSteps + 1];
  // The horizon circle, the circle at -30 degrees and the one about 0.81 degrees from the
  // nadir.
  const Ring rings[3] = {{c, s}, {0.8660254037844386, -0.5}, {0.014141782065918275, -0.9999}};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i <= kHorizonSteps; ++i)
      visible[r][i] = projector->CoordSphere2Window(kLocalCoordinates, Circle(rings[r].c, rings[r].s, i), points[r][i]);

  if ((style == THorizonOptions::kPanoramaStyle || translucency != THorizonOptions::kOutlineOnly) &&
      !scene->IsPrinting()) {
    const bool additive = (style == THorizonOptions::kPanoramaStyle && translucency == THorizonOptions::kOutlineOnly) ||
                          translucency == THorizonOptions::kSeeThroughGround;
    drawer->StateSet(additive ? TOpenGLDrawer::kTransparentAdd : TOpenGLDrawer::kOpaque);
    // The Sun's altitude for the observer: the complement of the angle between the Sun's
    // and the viewer's vectors to the body.
    TCartesian sun;
    body.GetSunPlanetVector(sun);
    const TCartesian& viewer = body.GetViewerPlanetVectorCached();
    const double lengths = sun.GetLength() * viewer.GetLength();
    const double a = lengths > 0.0 ? kHalfPi - std::acos(std::clamp(sun.GetDotProduct(viewer) / lengths, -1.0, 1.0))
                                   : -kHalfPi;
    double ambient = 1.0 / 31.0;
    if (auto* layer = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->FindLayer(kPlanetLayerID)) : nullptr)
      if (TPlanetOptions* planets = layer->GetPlanetOptions()) ambient = planets->fAmbientLight;
    double brightness = DayFactor(a) + ambient;
    if (auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer())
                                                : nullptr) {
      bool on = true;
      double fade = 1.0;
      background->GetDaylight(on, fade);
      brightness *= fade;
    }
    // The ground takes the colour of the body's map under the observer, lit as the day;
    // a body whose map cannot be had is painted in its ground colour instead.
    const float b = float(std::min(brightness, 1.0));
    float s = 0.0f, t = 0.0f;
    TOpenGLTexture* map = GroundTexture(body, situation, s, t);
    if (map != nullptr) {
      glColor4f(b, b, b, 1.0f);
      TOpenGLDrawer::StateSetTexturingOn(map->GetTextureID(), false);
    } else {
      const RGBColor day = DayGroundColour(body);
      glColor4f(float(day.red / 65535.0) * b, float(day.green / 65535.0) * b, float(day.blue / 65535.0) * b, 1.0f);
      TOpenGLDrawer::StateSetTexturingOff();
    }
    glBegin(GL_QUADS);
    for (int band = 0; band < 2; ++band) {
      for (int i = 1; i <= kHorizonSteps; ++i) {
        if (!visible[band][i - 1] && !visible[band + 1][i - 1] && !visible[band + 1][i] && !visible[band][i]) continue;
        for (const FPoint& p : {points[band][i - 1], points[band + 1][i - 1], points[band + 1][i], points[band][i]}) {
          glTexCoord2f(s, t);
          glVertex2f(float(p.h), float(p.v));
        }
        vertices += 4;
      }
    }
    glEnd();
    if (map != nullptr) TOpenGLDrawer::StateSetTexturingOff();
  } else {
    drawer->StateSet(TOpenGLDrawer::kTransparentAlt);
    const TOpenGLColour line = OutlineColour(body, scene, whiteSky);
    for (int i = 1; i <= kHorizonSteps; ++i) {
      if (!visible[0][i - 1] && !visible[0][i]) continue;
      drawer->LineTo(points[0][i - 1], points[0][i], line, 2.0f, 0xFFFF);
      vertices += 2;
    }
  }
  return vertices;
}

bool TBodyHorizon::SelectPanoramicHorizon(TDynamicPlanet& body, TScene* scene, long& outReference) {
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  THorizonOptions* options = GetHorizonOptions(scene);
  long reference = -1;
  bool found = false;
  const bool earth = body.GetPlanetID() == kEarthID;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // On a dome the horizon keeps its panorama while the starball turns the sky or moves the
  // observer (daily, annual, latitude or precession motion): no new panorama mid-motion.
  if (sCurrentHorizonPanoramaRef != -1 && situation != nullptr && StarballIsMoving(*situation)) {
    outReference = sCurrentHorizonPanoramaRef;
    return true;
  }
  auto* location = situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
  // The panorama the user chose for the nearest city comes first.
  TPanoLocationAssociation* associations = sAssociations != nullptr ? sAssociations() : nullptr;
  if (list != nullptr && associations != nullptr && body.GetStaticPlanet() != nullptr &&
      !associations->GetItems(body.GetStaticPlanet()->GetEnglishName()).empty()) {
    LStr255 place;
    if (location != nullptr) location->GetNearestCityName(place, true);
    TPanoLocationAssociation::TPanoramaItem* item = nullptr;
    if (associations->DoesLocationHaveAssociatedPano(body.GetStaticPlanet()->GetEnglishName(), place, item) &&
        item != nullptr)
      found = list->GetPanoramaReferenceFromName(item->fPanoramaName, reference) && reference != -1;
  }
  if (!found && list != nullptr && location != nullptr) {
    LStr255 name = options != nullptr && options->GetStyle() == THorizonOptions::kGrassStyle && earth
                       ? options->GetPanoramaName()
                       : location->GetPanoramaName();
    if (name.Length() == 0 && earth && options != nullptr) name = options->GetPanoramaName();
    if (name.Length() > 0) found = list->GetPanoramaReferenceFromName(name, reference);
  }
  if (!found && !earth) {
    if (list == nullptr || body.GetStaticPlanet() == nullptr) return false;
    const PlanetID id = body.GetPlanetID();
    const bool giant = id == 1 || id == 9 || id == 17 || id == 28 || id == 34;
    if (!list->GetPanoramaReferenceFromName(body.GetStaticPlanet()->GetEnglishName(), reference) &&
        !list->GetPanoramaReferenceFromName(
            LStr255(kHorizonKeyStrings, giant ? kAlienGiantPanoramaItem : kAlienPanoramaItem), reference))
      return false;
  }
  if (reference != sCurrentHorizonPanoramaRef) {
    if (sCurrentHorizonPanoramaRef != -1 && list != nullptr)
      if (TPanorama* previous = list->GetPanoramaFromReference(sCurrentHorizonPanoramaRef)) previous->ValuesChanged();
    sCurrentHorizonPanoramaRef = reference;
  }
  outReference = reference;
  return true;
}

