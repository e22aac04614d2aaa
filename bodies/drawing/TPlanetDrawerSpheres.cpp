// The distance spheres around a body: translucent shells of their colour, shaded brighter
// where they are nearer to the viewer and where they face the viewer, a latitude-longitude
// grid drawn by a texture or the "DistanceSphere" GLSL program, a 90-degree wedge about the
// prime meridian cut away, and their names fanned out around the body.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "bodies/PlanetFolders.h"
#include "bodies/TDistanceSphereItem.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TFamilyObject.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/drawing/TAngle.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "projection/TLabelServices.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

namespace {

// Draws a body's distance spheres in two passes, one call of DrawDistanceSpheres for the far
// halves and one for the near. Each item that passes ShouldDrawSphere gets one or two longitude
// ranges, and DrawDistanceSphere turns each range into lists of longitudes and latitudes and sends
// them out as triangle strips. The angle lists are finest at the point facing the viewer on the
// near half and evenly spaced on the far half. Frame stamps on the items keep a half from being
// drawn twice in a frame. The shells leave fLabelPending behind, and the near pass reads it at its
// end to place the names.
constexpr double kCutawayWest = 7.0 * M_PI / 4.0;  // -45 degrees
constexpr double kCutawayEast = M_PI / 4.0;        // +45 degrees
constexpr double kSmallestHalfCircumference = 25.0;  // pixels
constexpr double kStepPixels = 25.0;
// Each step is a tenth longer than the one before: about 25, 27.5, then 30.25 pixels' worth of
// angle away from the viewer's point.
constexpr double kGrowth = 1.1;
constexpr double kLabelFan = 0.17453292519943295;  // 10 degrees
// String list 10042: the grid texture's file name in the planet image folder.
constexpr SInt16 kGridTextureItem = 35;

// Running total over all the calls that get as far as drawing; it is not reset between frames.
double sSphereSeconds = 0.0;

// Brings an angle into one turn from 0. std::fmod keeps the sign of its argument, so -45 degrees
// needs the added turn to become 315.
double Reduce(double a) {
  a = std::fmod(a, k2Pi);
  return a < 0.0 ? a + k2Pi : a;
}

// x lies west of y: y lies east of x by less than half a turn.
bool IsLon1WestofLon2(double x, double y) {
  // Works across the zero meridian: from 315 to 45 degrees the difference reduces to 90, so 315 is
  // west of 45. Equal or exactly opposite longitudes give false.
  const double d = Reduce(y - x);
  return d > 0.0 && d < M_PI;
}

// The grid texture, loaded once for each drawer (each GL context).
TOpenGLTexture* GridTexture(TOpenGLDrawer* drawer) {
  static std::map<TOpenGLDrawer*, std::unique_ptr<TOpenGLTexture>> sTextures;
  auto found = sTextures.find(drawer);
  if (found != sTextures.end()) return found->second.get();
  // The empty slot is made before the load is tried, so a failure is remembered as null for this
  // drawer and the disk is not searched again every frame.
  std::unique_ptr<TOpenGLTexture>& slot = sTextures[drawer];
  LFile file;
  if (!GetProgramFolder(kDataFolder, LStr255(kPlanetFileStrings, kPlanetImagesFolderItem), file)) return nullptr;
  const LStr255 name(kPlanetFileStrings, kGridTextureItem);
  file.AppendFilename(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()));
  if (!file.FileOrFolderExists()) return nullptr;
  auto texture = std::make_unique<TOpenGLTexture>();
  if (texture->Load(file, false) && texture->GetTextureID() != 0) {
    TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(texture.get());
    slot = std::move(texture);
  }
  return slot.get();
}

TAngle MakeAngle(double a) {
  TAngle t;
  t.angle = a;
  t.sine = std::sin(a);
  t.cosine = std::cos(a);
  // The plain angle is only a starting value; a textured sphere overwrites it with a texture
  // coordinate.
  t.texture = float(a);
  return t;
}

// The body-to-viewer direction in the body's own frame.
TCartesian ViewerFixed(TDynamicPlanet& planet) {
  TCartesian fixed;
  // fSurfaceMatrix turns body directions into the sky's frame, so its inverse brings the viewer
  // back. The vector runs from viewer to body, hence the minus sign. The result is not of unit
  // length; callers use only its angles.
  fixed.InverseMatrixTimesVector(planet.fSurfaceMatrix, -planet.fViewerPlanetVector);
  return fixed;
}

// Longitudes from west to east. A range through the zero meridian has `from` larger than `to`, and
// DrawDistanceSphere unwinds it.
struct Range {
  double from, to;
};

// The angle (radians at the body's centre) that spans about 25 pixels on the sphere next to
// the point nearest the viewer.
double MeasureStep(TDynamicPlanet& planet, TPlanetScene& scene, double r) {
  // Samples the window 25 pixels from the body's centre, towards the view's geometry centre, and
  // finds where that line of sight meets the near side of the sphere. The angle between that point
  // and the viewer's direction is the step.
  planet.SetUpDraw(&scene);
  const FPoint middle = scene.GetGeometryCentre();
  FPoint c = planet.fWindowCentre;
  const double dh = double(middle.h) - c.h, dv = double(middle.v) - c.v;
  const double d = std::hypot(dh, dv);
  if (d > 0.0) {
    c.h += float(kStepPixels * dh / d);
    c.v += float(kStepPixels * dv / d);
  } else {
    c.h += float(kStepPixels);
  }
  // Without a way back from the window, one step is 25 pixels at the sphere's distance.
  const double k = scene.GetPixelsPerRadian();
  const double D = planet.fViewerDistance;
  // 25 / k is the step as an angle at the eye; times the distance to the nearest surface and
  // divided by r it becomes an angle at the body's centre. With k = 1000 and D = 3r that is 0.025
  // * 2 = 0.05 radians. The clamp keeps it above zero when the viewer is on the sphere.
  double fallback = k > 0.0 ? kStepPixels / k * (D - r) / r : 0.1;
  fallback = std::clamp(fallback, 1e-4, M_PI / 8.0);
  TCartesian direction;
  if (!scene.Window2CoordSphere(kJNowCoordinates, c, direction)) return fallback;
  direction.Normalize();
  const TCartesian viewer = planet.fSunPlanetVector - planet.fViewerPlanetVector;
  TCartesian hit;
  TCartesian::RaySphereIntersection(viewer, direction, r, planet.fSunPlanetVector, hit, kNearSide);
  const double delta = TCartesian::AngleBetweenPoints2(hit, -planet.fViewerPlanetVector);
  // A result that is not finite or is almost zero would stall the stepping, so the estimate
  // replaces it. The upper bound of 22.5 degrees keeps small spheres round.
  return std::isfinite(delta) && delta > 1e-6 ? std::min(delta, M_PI / 8.0) : fallback;
}

// Draws one longitude range of one half. The longitudes and latitudes must both end up in
// ascending order, because neighbouring entries become the corners of the strips.
void DrawDistanceSphere(TDynamicPlanet& planet, TPlanetScene& scene, TDistanceSphereItem& sphere,
                        TDistanceSphereLook const& look, bool textured, bool front, TGLSLProgram* program,
                        double lon1, double lon2, double lat1, double lat2) {
  sphere.fLabelPending = false;
  const double r = std::fabs(look.radiusAU);
  if (!(r > 0.0)) return;
  const double D = planet.fViewerDistance;
  const double k = scene.GetPixelsPerRadian();
  // Half the circumference of the sphere's outline in pixels: r / D = 0.5 and k = 1000 give 0.524
  // * 3.14 * 1000, about 1645. The limit of 25 drops spheres under about 8 pixels of radius, and
  // their names with them.
  const double P = std::asin(std::min(1.0, r / D)) * M_PI * k;
  if (!(P >= kSmallestHalfCircumference)) return;

  double delta = 0.0, lonV = 0.0, latV = 0.0;
  // The far half without a shader needs neither the viewer's longitude nor the measured step; with
  // a shader the step still sets the line thickness.
  if (program != nullptr || front) {
    const TCartesian v = ViewerFixed(planet);
    lonV = Reduce(std::atan2(v.y, v.x));
    latV = std::atan2(v.z, std::hypot(v.x, v.y));
    delta = MeasureStep(planet, scene, r);
  }

  std::list<TAngle> lons, lats;
  if (front) {
    const double span = Reduce(lon2 - lon1);
    const bool inside = Reduce(lonV - lon1) < span && Reduce(lonV - lon1) > 0.0;
    if (inside) {
      // Unwinds the ends around lonV so that west < lonV < east. With lon1 = 5.5, lon2 = 0.8 and
      // lonV = 0.2, west becomes -0.78 and east stays 0.8.
      const double west = lon1 > lonV ? lon1 - k2Pi : lon1;
      const double east = lon2 < lonV ? lon2 + k2Pi : lon2;
      lons.push_back(MakeAngle(lonV));
      AddDistanceSphereAngleData(lons, lonV, west, -delta, kGrowth);
      AddDistanceSphereAngleData(lons, lonV, east, delta, kGrowth);
    } else if (IsLon1WestofLon2(lon2, lonV)) {
      // The range lies west of the viewer: its steps carry on from the viewer's longitude.
      const double east = lon2 > lonV ? lon2 - k2Pi : lon2;
      double west = lon1 > lonV ? lon1 - k2Pi : lon1;
      if (west > east) west -= k2Pi;
      // Walks from the viewer to the range's near edge without storing anything, just to learn how
      // large the step has grown there. From 0 to -0.785 with delta 0.2 it takes four steps and
      // leaves 0.293, so the mesh is as coarse as if it had come from the viewer.
      double a = lonV, step = delta;
      while (a > east) {
        a -= step;
        step *= kGrowth;
      }
      lons.push_back(MakeAngle(east));
      AddDistanceSphereAngleData(lons, east, west, -step, kGrowth);
    } else {
      // The mirror case: the range lies east of the viewer, so both ends are unwound to lie above
      // lonV and the steps grow eastwards.
      const double west = lon1 < lonV ? lon1 + k2Pi : lon1;
      double east = lon2 < lonV ? lon2 + k2Pi : lon2;
      if (east < west) east += k2Pi;
      double a = lonV, step = delta;
      while (a < west) {
        a += step;
        step *= kGrowth;
      }
      lons.push_back(MakeAngle(west));
      AddDistanceSphereAngleData(lons, west, east, step, kGrowth);
    }
    lats.push_back(MakeAngle(latV));
    AddDistanceSphereAngleData(lats, latV, lat2, delta, kGrowth);
    AddDistanceSphereAngleData(lats, latV, lat1, -delta, kGrowth);
  } else {
    if (lon1 > lon2) lon1 -= k2Pi;
    // Cells per half turn, about one for each 25 pixels. P = 1645 gives 65.8, so a range of 90
    // degrees has 32 columns and pole to pole has 65 rows.
    const double n = std::clamp(P / kStepPixels, 10.0, 100.0);
    const int N = std::max(1, int(n * (lon2 - lon1) / M_PI));
    const int M = std::max(1, int(n * (lat2 - lat1) / M_PI));
    for (int i = 0; i <= N; ++i) lons.push_back(MakeAngle(lon1 + double(i) / N * (lon2 - lon1)));
    for (int j = 0; j <= M; ++j) lats.push_back(MakeAngle(lat1 + double(j) / M * (lat2 - lat1)));
  }

  if (program != nullptr) {
    // delta spans about 25 pixels, so this turns a thickness in pixels into radians, at most one
    // step wide. Dividing by a full turn puts it in the units of the texture's s coordinate.
    const double thickness = std::clamp(look.gridLineThickness * delta / kStepPixels, 0.0, delta);
    program->SetUniformVariable("uMaxNormalizedLineThickness", float(thickness / k2Pi));
  }
  if (textured) {
    // One turn of longitude is one width of the texture, and the latitudes from pole to pole run
    // from 0 to 1. Unwound longitudes can give a negative s, which relies on the GL_REPEAT wrap
    // set by the caller.
    for (TAngle& a : lons) a.texture = float(a.angle / k2Pi);
    for (TAngle& a : lats) a.texture = float(a.angle / M_PI + 0.5);
  }
  // Set only after the size tests, so a sphere too small to draw gets no name.
  sphere.fLabelPending = sphere.GetDrawLabel();

  struct Vertex {
    FPoint window;
    bool projects;
    float brightness;
    float s, t;
  };
  // Two rows are kept and swapped, so each latitude is projected once although it borders two
  // strips.
  std::vector<Vertex> row0, row1;
  auto makeRow = [&](TAngle const& lat, std::vector<Vertex>& row) {
    row.clear();
    for (TAngle const& lon : lons) {
      const TCartesian fixed(lat.cosine * lon.cosine, lat.cosine * lon.sine, lat.sine);
      TCartesian normal;
      normal.MatrixTimesVector(planet.fSurfaceMatrix, fixed);
      TCartesian w(planet.fViewerPlanetVector.x + r * normal.x, planet.fViewerPlanetVector.y + r * normal.y,
                   planet.fViewerPlanetVector.z + r * normal.z);
      const double L = w.GetLength();
      Vertex vertex{};
      if (L > 0.0) {
        w.MultByFactor(1.0 / L);
        vertex.projects = scene.CoordSphere2Window(kJNowCoordinates, w, vertex.window);
        const double facing = std::fabs(normal * w);
        // L - (D - r) is 0 at the nearest point and 2r at the farthest, so the second factor falls
        // from 1.0 to 0.3. The absolute value lights the far half too, whose outward normals point
        // away from the viewer.
        vertex.brightness = float(facing * ((1.0 - (L - (D - r)) / (2.0 * r)) * 0.7 + 0.3));
      }
      vertex.s = lon.texture;
      vertex.t = lat.texture;
      row.push_back(vertex);
    }
  };
  auto emit = [&](Vertex const& v) {
    glTexCoord2f(v.s, v.t);
    glColor4f(look.red * v.brightness, look.green * v.brightness, look.blue * v.brightness, look.opacity);
    glVertex2f(v.window.h, v.window.v);
  };
  auto lat = lats.begin();
  makeRow(*lat, row0);
  for (++lat; lat != lats.end(); ++lat) {
    makeRow(*lat, row1);
    bool open = false;
    for (std::size_t i = 0; i < row0.size(); ++i) {
      // A column with an end that has no window point closes the strip, and the next good column
      // opens a new one; otherwise a triangle would be stretched across the gap.
      if (!row0[i].projects || !row1[i].projects) {
        if (open) glEnd();
        open = false;
        continue;
      }
      if (!open) glBegin(GL_TRIANGLE_STRIP);
      open = true;
      emit(row0[i]);
      emit(row1[i]);
    }
    if (open) glEnd();
    std::swap(row0, row1);
  }
}


}  // namespace

// Adds the angles after `start`, which the caller must already have put in the list, and finishes
// exactly on `end`. From 0 to 1 with step 0.4 and growth 1.1 it adds 0.4, 0.84 and 1. The sign of
// `step` must point towards `end`: positive steps go to the back and negative ones to the front,
// which keeps the list ascending.
void AddDistanceSphereAngleData(std::list<TAngle>& list, double start, double end, double step, double growth) {
  if (step == 0.0 || !std::isfinite(step)) return;
  double a = start;
  // A bound for a step that no longer moves the angle.
  for (int guard = 0; guard < 100000; ++guard) {
    a += step;
    bool last = false;
    if (step > 0.0 ? a > end : a < end) {
      a = end;
      last = true;
    }
    if (step > 0.0)
      list.push_back(MakeAngle(a));
    else
      list.push_front(MakeAngle(a));
    step *= growth;
    if (last) break;
  }
}

double TPlanetDrawer::GetDistanceSphereSeconds() { return sSphereSeconds; }

bool TPlanetDrawer::HasEnabledDistanceSpheres(TDynamicPlanet& planet) {
  return planet.fDistanceSpheres != nullptr && planet.fDistanceSpheres->AnySpheresAreDrawing();
}

// With `family` set it recurses through the children and their own children; those that are not
// TDynamicPlanet are passed over. Returns 0 when nothing is enabled. The sign of a radius is
// ignored, as it is in drawing.
double TPlanetDrawer::GetLargestEnabledDistanceSphereRadius(TDynamicPlanet& planet, bool family) {
  double R = 0.0;
  if (family)
    for (TFamilyObject* object : planet.GetChildren())
      if (auto* child = dynamic_cast<TDynamicPlanet*>(object))
        R = std::max(R, GetLargestEnabledDistanceSphereRadius(*child, true));
  std::vector<TDistanceSphereItem*> items;
  if (HasEnabledDistanceSpheres(planet) && planet.fDistanceSpheres->GetDistanceSphereItems(items)) {
    TDistanceSphereLook look;
    for (TDistanceSphereItem* item : items)
      if (item->GetSphereLook(look)) R = std::max(R, std::fabs(look.radiusAU));
  }
  return R;
}

bool TPlanetDrawer::ShouldDrawSphere(TDynamicPlanet& planet, TDistanceSphereItem const& sphere, bool front,
                                     std::vector<TDistanceSphereItem*> const& items) {
  const SInt32 frame = planet.fDrawScene != nullptr ? planet.fDrawScene->GetFrameStamp() : 0;
  // The two halves carry separate stamps, so the far pass does not block the near pass of the same
  // frame.
  if ((front ? sphere.fNearHalfFrame : sphere.fFarHalfFrame) == frame) return false;
  const TDistanceSphereItem* group = sphere.GetGroupItem();
  // The draw flags are consulted here only for spheres owned by the situation, and the group's
  // flag only if the group is owned by it too.
  if (sphere.GetIsOwnedBySituation()) {
    if (!sphere.GetDraw()) return false;
    if (group != nullptr && group->GetIsOwnedBySituation() && !group->GetDraw()) return false;
  }
  if (group != nullptr && std::find(items.begin(), items.end(), group) == items.end()) return false;
  TDistanceSphereLook look;
  if (!sphere.GetSphereLook(look)) return false;
  // A sphere that encloses the viewer is left out; the cap and brightness formulas assume D is at
  // least r.
  return std::fabs(look.radiusAU) <= planet.fViewerDistance;
}

void TPlanetDrawer::DrawDistanceSpheres(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context,
                                        bool front) {
  TOpenGLDrawer* drawer = context.GetDrawer();
  std::vector<TDistanceSphereItem*> items;
  if (drawer == nullptr || planet.fDistanceSpheres == nullptr || !planet.fDistanceSpheres->GetDistanceSphereItems(items) ||
      items.empty())
    return;
  const auto start = std::chrono::steady_clock::now();
  planet.SetUpDraw(&scene);
  // ViewerFixed reads the surface matrix and the viewer's vector, so this and SetUpDraw come
  // before it.
  planet.ConfirmPlanetMatrix(planet.fComputedTime);
  TOpenGLTexture* texture = GridTexture(drawer);
  const TCartesian v = ViewerFixed(planet);
  const double lonV = Reduce(std::atan2(v.y, v.x));
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  glShadeModel(GL_SMOOTH);
  const SInt32 frame = scene.GetFrameStamp();
  const double D = planet.fViewerDistance;
  const bool shaders = TGLSLObject::DoesHardwareSupportGLSL() && gXApplication != nullptr &&
                       gXApplication->fShadersOn != 0 && gXApplication->fDistanceSphereShaderOn != 0;

  for (TDistanceSphereItem* sphere : items) {
    TDistanceSphereLook look;
    if (!sphere->GetSphereLook(look)) continue;
    if (!ShouldDrawSphere(planet, *sphere, front, items)) {
      sphere->fLabelPending = false;
      continue;
    }
    const double r = std::fabs(look.radiusAU);
    // Half the width of the cap the viewer can see, as an angle at the body's centre: r / D = 0.5
    // gives 60 degrees. With the viewer at longitude 0 the near half runs from 300 to 60, and the
    // far half from 60 through 180 to 300.
    const double beta = std::acos(std::clamp(r / D, -1.0, 1.0));
    const double s = Reduce(front ? lonV - beta : lonV + beta);
    const double m = Reduce(front ? lonV : lonV + M_PI);
    const double e = Reduce(front ? lonV + beta : lonV - beta);

    const bool textured = look.grid && texture != nullptr && texture->IsLoaded();
    if (textured) {
      TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    } else {
      TOpenGLDrawer::StateSetTexturingOff();
    }

    // The wedge runs from 315 to 45 degrees. If the half begins inside it, the range starts at 45;
    // if it ends inside it, the range stops at 315. A near half from 20 to 140 becomes 45 to 140.
    std::vector<Range> ranges;
    if (!look.cutaway) {
      if (front)
        ranges = {{s, e}};
      else
        ranges = {{s, m}, {m, e}};
    } else if (IsLon1WestofLon2(kCutawayWest, s) && IsLon1WestofLon2(s, kCutawayEast)) {
      ranges = {{kCutawayEast, e}};
    } else if (IsLon1WestofLon2(kCutawayWest, e) && IsLon1WestofLon2(e, kCutawayEast)) {
      ranges = {{s, kCutawayWest}};
    } else if (IsLon1WestofLon2(s, kCutawayWest) && IsLon1WestofLon2(kCutawayEast, e)) {
      // The half spans the whole wedge and falls into two pieces: 300 to 60 becomes 300 to 315 and
      // 45 to 60.
      ranges = {{s, kCutawayWest}, {kCutawayEast, e}};
    } else {
      ranges = {{s, e}};
    }

    TGLSLProgram* program = nullptr;
    if (textured && shaders) {
      program = TGLSLProgramFactory::Get()->GetInstance("DistanceSphere");
      // If the program can't be activated, the pointer goes back to null and the grid comes from
      // the texture alone.
      if (program != nullptr && program->IsUsable() && program->Activate())
        program->SetUniformVariable("uGridDivisions", int(look.gridLineDivisions));
      else
        program = nullptr;
    }
    for (Range const& range : ranges) {
      // The stamp is written after ShouldDrawSphere has answered for the whole sphere, so the
      // second range of a split half is still drawn.
      DrawDistanceSphere(planet, scene, *sphere, look, textured, front, program, range.from, range.to, -M_PI / 2.0,
                         M_PI / 2.0);
      (front ? sphere->fNearHalfFrame : sphere->fFarHalfFrame) = frame;
    }
    if (program != nullptr) program->Deactivate();
  }
  TOpenGLDrawer::StateSetTexturingOff();

  // Names wait until all the near shells are done, so no shell is blended over them.
  if (front) {
    double a = 0.0;
    const double k = scene.GetPixelsPerRadian();
    for (TDistanceSphereItem* sphere : items) {
      TDistanceSphereLook look;
      if (!sphere->GetSphereLook(look) || !sphere->fLabelPending) continue;
      // The outline's radius in pixels, so each name starts on the edge of its own sphere: r / D =
      // 0.5 and k = 1000 put it 524 pixels from the centre.
      const double rho = std::asin(std::min(1.0, std::fabs(look.radiusAU) / D)) * k;
      const FPoint point(float(planet.fWindowCentre.v - rho * std::sin(a)),
                         float(planet.fWindowCentre.h + rho * std::cos(a)));
      TLabelFont font;
      font.fFontName = LStr255(look.fontName.data(), UInt8(std::min<std::size_t>(look.fontName.size(), 255)));
      font.fFontNumber = look.fontNumber;
      font.fFontSize = look.fontSize;
      font.fFontStyle = look.fontStyle;
      TLabelColour colour;
      colour.red = look.labelRed;
      colour.green = look.labelGreen;
      colour.blue = look.labelBlue;
      const std::string& name = sphere->GetName();
      const LStr255 text(name.data(), UInt8(std::min<std::size_t>(name.size(), 255)));
      TLabelServices::Get().DrawLabel(point, text, 0, font, colour, 1.0, -a, false);
      // Only a name that was drawn advances the fan, so skipped spheres leave no gap. The first
      // lies at 0 degrees, the second at 10.
      a += kLabelFan;
    }
  }
  sSphereSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
