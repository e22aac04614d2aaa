// Draws a contact sheet of galaxies through the program's galaxy renderer, for looking at it
// by hand: six types (two ellipticals, a lenticular and three spirals) in rows, and in the
// columns three apparent sizes at each of three inclinations. A spiral is its quad-tree
// surface, an elliptical its flat picture; both carry their halo of small stars. The
// pictures are synthetic: drawn by this program, from no photograph.
//
//   show_galaxies <sheet.png>
//
// Off screen (SDL_VIDEODRIVER=offscreen), with a scratch folder for the pictures.

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TRenderSquare.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "projection/TObserverLocation.h"
#include "projection/TViewScene.h"
#include "projection/TViewSituation.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TOstrelGDI.h"
#include "render/TStarDrawer.h"
#include "time/TTime.h"
#include "tools/GalaxyPictures.h"

namespace fs = std::filesystem;

namespace {

// The largest size below, 112, leaves 8 pixels free on each side of a centred galaxy.
constexpr int kCell = 128;
constexpr double kFieldDegrees = 20.0;
constexpr int kSizes[3] = {28, 60, 112};          // pixels across
constexpr double kInclinations[3] = {0, 55, 80};  // degrees from face-on

// One row of the sheet. The type number goes to the renderer's parameter set and morphology; the
// colour, arms and flattening shape just the synthetic picture.
struct Type {
  signed char type;
  const char* name;
  float r, g, b;     // the colour of its light
  int arms;          // 0: smooth
  double flattening; // ellipticals: axis ratio of the picture
};
// The flattening follows the Hubble number of an elliptical, ten times one minus the axis ratio:
// E0 has ratio 1.0 and E5 has 0.5.
constexpr Type kTypes[6] = {{-5, "E0", 1.0f, 0.85f, 0.65f, 0, 1.0},  {-4, "E5", 1.0f, 0.82f, 0.62f, 0, 0.5},
                            {-2, "S0", 1.0f, 0.9f, 0.75f, 0, 1.0},   {1, "Sa", 1.0f, 0.88f, 0.72f, 2, 1.0},
                            {3, "Sb", 0.9f, 0.9f, 0.95f, 2, 1.0},    {5, "Sc", 0.75f, 0.85f, 1.0f, 4, 1.0}};

// ---- the stand-ins of a sky view: an observer at the centre, a flat projection

struct Pane {
  // This is no LPane. main passes its address as one and Hooks casts it back, so a new hook must
  // do the same cast and must not touch members of LPane.
  Rect frame{0, 0, kCell, kCell};
  TOpenGLDrawer* drawer = nullptr;
};

class Hooks : public TOpenGLDrawerHooks {
 public:
  void CalcPortFrameRect(LPane* pane, Rect& frame) override { frame = reinterpret_cast<Pane*>(pane)->frame; }
  bool IsVisible(LPane*) override { return true; }
  bool IsWindowVisible(LPane*) override { return true; }
  // The bottom edge equals the height because the frame starts at 0.
  SInt32 GetPortHeight(LPane* pane) override { return reinterpret_cast<Pane*>(pane)->frame.bottom; }
  TOpenGLDrawer* GetViewOpenGLDrawer(LPane* pane) override { return reinterpret_cast<Pane*>(pane)->drawer; }
};

class Location : public TObserverLocation {
 public:
  void GetRotationMatrixJ2000ToAltAz(TMatrix& out) override { out = TMatrix(); }
  void GetLocationXYZ(CoordinateSystemEnum, TCartesian& out) override { out = TCartesian(); }
  bool IsPlanetLocation() const override { return false; }
  double GetElevation() const override { return 0; }
  double GetStaticPlanetRealRadius() const override { return 0; }
};

class Situation : public TViewSituation {
 public:
  TTime* GetTime() override { return &fTime; }
  TObserverLocation* GetObserverLocation() override { return &fLocation; }
  bool IsSpaceShipMode() const override { return false; }
  LBroadcaster* GetSituationBroadcaster() override { return &fBroadcaster; }
  // Takes over the caller's list: deletes it without running it and sets the caller's pointer to
  // null.
  void ExecuteValueListWithUndo(TValueList*& list, short, short, bool, bool, TValueList*) override {
    delete list;
    list = nullptr;
  }
  void SetHorizonEditMode(bool) override {}
  bool GetHorizonState(THorizonState&) override { return false; }
  TTime fTime;
  Location fLocation;
  LBroadcaster fBroadcaster;
};

// Both pointers are borrowed and start as null; main sets them before the first hull drawer is
// given the scene.
class Scene : public TViewScene {
 public:
  TProjector* GetProjector() override { return fProjector; }
  TViewSituation* GetViewSituation() override { return fSituation; }
  void GetFExtent(FRect& out) override { out = FRect(0, 0, kCell, kCell); }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}
  TProjector* fProjector = nullptr;
  TViewSituation* fSituation = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: show_galaxies <sheet.png>\n");
    return 2;
  }
  // The process number in the name keeps two runs at the same time from writing over, or removing,
  // each other's pictures.
  const fs::path folder = fs::temp_directory_path() / ("corvantis-galaxies-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The log path and the hooks are set before InitGL, which works on a pane that can be understood
  // through the hooks alone.
  TOpenGLDrawer::sOpenGLInitLogPath = (folder / "OpenGLInit.log").string();
  static Hooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  Pane pane;
  TOpenGLDrawer drawer;
  pane.drawer = &drawer;
  drawer.InitGL(reinterpret_cast<LPane*>(&pane));
  // The folder is left in place on this way out, so that the log named in the message can be read.
  if (!drawer.OpenGLAvailable()) {
    std::fprintf(stderr, "show_galaxies: no OpenGL (see %s)\n", TOpenGLDrawer::sOpenGLInitLogPath.c_str());
    return 1;
  }
  drawer.StartDrawing();
  gGDI.SetOpenGLDrawer(&drawer);

  Situation situation;
  // The view is set up once for the whole sheet: a square field of 20 degrees looking along +x.
  // Galaxies are placed on that axis, so each falls in the middle of its cell.
  situation.fTime.SetJulianDirect(2451545.0, true);
  TLocalizer localizer(&situation);
  TFlatProjector projector(FPoint(kCell, kCell), 0.0, 0.0, &localizer);
  projector.Init(-1, -1);
  projector.SetFieldOfView(kFieldDegrees * M_PI / 180, kFieldDegrees * M_PI / 180, false);
  projector.SetGazeVector(kJNowCoordinates, TCartesian(1, 0, 0), false);
  Scene scene;
  scene.fProjector = &projector;
  scene.fSituation = &situation;
  const double ppr = projector.GetPixelsPerRadian();

  const int columns = 9, rows = 6;
  // 9 x 128 = 1152 pixels across, 6 x 128 = 768 down and 4 bytes each: 3,538,944 bytes.
  std::vector<UInt8> sheet(std::size_t(columns) * kCell * rows * kCell * 4, 0);
  long triangles = 0, halo = 0;
  for (int row = 0; row < rows; ++row) {
    const Type& t = kTypes[row];
    // One parameter set serves the nine galaxies of a row, so the pictures must be written and
    // their folder set before the columns are drawn.
    TGalacticParameterSet set(nullptr, t.type, LStr255("Contact Sheet"));
    const bool elliptical = TGalacticParameterSet::IsElliptical(t.type);
    // An elliptical is as thick as it is wide, and its picture shows the whole of it.
    if (elliptical) set.fCentralAreaFraction = 1.0;
    const fs::path pictures = folder / t.name;
    fs::create_directories(pictures);
    // Sides of 16, 32, 64, 128 and 256 pixels. The file name carries type and side, as in
    // Galaxy_-5_64.png.
    for (int resolution = 0; resolution < 5; ++resolution) {
      const int side = 16 << resolution;
      std::string name = "Galaxy_" + std::to_string(int(t.type)) + "_" + std::to_string(side) + ".png";
      WritePNG((pictures / name).string(),
               galaxypictures::Synthetic(galaxypictures::Look{t.r, t.g, t.b, t.arms, t.flattening}, side));
    }
    set.SetTextureFolder(pictures.string());
    for (int column = 0; column < columns; ++column) {
      // The remainder picks the size and the quotient the inclination: column 7 is 60 pixels
      // across (7 % 3 = 1) at 80 degrees (7 / 3 = 2).
      const int pixels = kSizes[column % 3];
      const double inclination = kInclinations[column / 3] * M_PI / 180;
      // Every cell is drawn in the same 128 x 128 frame, so state and colour are reset first, or
      // the galaxy before would show through.
      drawer.StateSet(TOpenGLDrawer::kDefault);
      drawer.ClearBufferToColour(TOpenGLColour(0.02f, 0.02f, 0.05f, 1));
      // A galaxy of size 1 at the distance where it looks `pixels` across.
      const double distance = 1.0 / std::tan(pixels / ppr);
      // The distance comes from the angle that the wanted pixels span: at 360 pixels per radian,
      // 60 pixels are 1/6 radian and the distance is 1 / tan(1/6) = 5.94. A disc is given a
      // thickness of 0.2 against 1.0 for an elliptical. The shape must outlive the geometry and
      // the hull, which work with its bare pointer.
      std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, elliptical ? 1.0 : 0.2, t.type, &set, 1.0));
      // The observer is at the origin and the galaxy on +x. At inclination 0 the axis is (-1, 0,
      // 0), straight back at the observer: face-on. At 80 degrees it is about (-0.17, 0.30, 0.98),
      // nearly across the line of sight; the y part leans the galaxy in the picture.
      const TCartesian axis(-std::cos(inclination), 0.3 * std::sin(inclination), std::sin(inclination));
      TConvexGeometry geometry(&projector, kJNowCoordinates, TCartesian(), TCartesian(distance, 0, 0), axis,
                               0.5, shape.get());
      TConvexHullDrawer hull(&scene, &set, &geometry, 1.0);
      // An elliptical is drawn as one picture, while a disc, the lenticular included, starts the
      // recursion over its surface squares.
      if (elliptical) {
        hull.DrawFlatPicture(1.0);
      } else {
        TRenderSquare::RecursiveRender(hull);
      }
      // The halo points are calculated before they are drawn, and DrawStars follows so that the
      // stars are in the frame before the pixels are read.
      hull.CalculateHaloPoints(false, 0.6);
      hull.DrawHaloPoints(FRect(0, 0, kCell, kCell));
      TStarDrawer::DrawStars();
      triangles += hull.GetTrianglesDrawn();
      halo += static_cast<long>(hull.GetHaloEntries().size());
      // glFinish returns once the drawing is complete. The cell has to be read now, because the
      // next column clears the frame.
      glFinish();
      std::vector<UInt8> cell;
      if (!ReadPixelsRGBA(0, 0, kCell, kCell, cell)) return 1;
      // Pixel x = 10, y = 5 of row 2, column 3 goes to sheet pixel (2 x 128 + 5) x 1152 + 3 x 128
      // + 10 = 301,066. Alpha is set to 255, since blending may leave other values in the frame
      // that would make the PNG partly transparent.
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
          for (int c = 0; c < 4; ++c)
            sheet[((std::size_t(row) * kCell + y) * columns * kCell + column * kCell + x) * 4 + c] =
                c == 3 ? 255 : cell[(std::size_t(y) * kCell + x) * 4 + c];
    }
  }
  // The global must let go of the drawer, a local of main, before that is destroyed.
  gGDI.SetOpenGLDrawer(nullptr);
  const bool written = WritePNG(argv[1], sheet.data(), columns * kCell, rows * kCell, RowOrder::TopFirst);
  // With an error code remove_all reports failure instead of throwing, so leftovers in the scratch
  // folder do not change the result; the exit status tells only whether the sheet was written.
  std::error_code error;
  fs::remove_all(folder, error);
  std::printf("show_galaxies: %d galaxies, %ld triangles, %ld halo points -> %s\n", rows * columns, triangles, halo,
              argv[1]);
  return written ? 0 : 1;
}
