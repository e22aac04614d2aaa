// Reports the 3D galaxy catalogue of a data folder as the layer handler reads it: the
// galaxies per type code and distance band, the cube store's size, and the cubes a traversal
// finds visible from the origin (the Milky Way) for three views: the whole sky in a fisheye,
// a flat 60 degree view and a flat 5 degree view, each looking along the supergalactic
// x axis and seeing as far as the catalogue goes.
//
//   show_galaxy_catalogue <data folder> [<catalogue file name>]    (default Galaxies_3D.txt)
//
// Reads the text only: no cache is written.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "foundation/files/LFileStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LBroadcaster.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "projection/TAngularFisheyeProjector.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "projection/TObserverLocation.h"
#include "projection/TViewScene.h"
#include "projection/TViewSituation.h"
#include "time/TTime.h"

namespace {

// Upper limits of the first five bands. A distance equal to a limit belongs to the band above it,
// and a sixth band takes everything from 300 on. The printed column titles repeat these numbers
// and must change with them.
constexpr double kBandLimits[] = {1.5, 15.0, 75.0, 150.0, 300.0};  // Mpc
constexpr double kLightYearsPerMegaparsec = 3.261633e6;

// An observer at the Earth's centre whose horizon frame is the J2000 frame.
class Observer : public TObserverLocation {
 public:
  void GetRotationMatrixJ2000ToAltAz(TMatrix& out) override { out = TMatrix(); }
  void GetLocationXYZ(CoordinateSystemEnum, TCartesian& out) override { out = TCartesian(); }
  bool IsPlanetLocation() const override { return false; }
  double GetElevation() const override { return 0.0; }
  double GetStaticPlanetRealRadius() const override { return 4.26e-5; }
};

// Hands out pointers to its own members, so it must outlive the localizer and the scenes that hold
// its address. The editing calls do nothing, which leaves the time and the observer as main set
// them.
class Situation : public TViewSituation {
 public:
  TTime* GetTime() override { return &fTime; }
  TObserverLocation* GetObserverLocation() override { return &fObserver; }
  bool IsSpaceShipMode() const override { return true; }
  LBroadcaster* GetSituationBroadcaster() override { return &fBroadcaster; }
  void ExecuteValueListWithUndo(TValueList*&, short, short, bool, bool, TValueList*) override {}
  void SetHorizonEditMode(bool) override {}
  bool GetHorizonState(THorizonState&) override { return false; }
  TTime fTime;
  Observer fObserver;
  LBroadcaster fBroadcaster;
};

// Borrows the projector and the situation without owning them; both are null until main fills them
// in, which it does before each traversal.
class Scene : public TViewScene {
 public:
  TProjector* GetProjector() override { return fProjector; }
  TViewSituation* GetViewSituation() override { return fSituation; }
  void GetFExtent(FRect& out) override { out = fExtent; }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}
  TProjector* fProjector = nullptr;
  TViewSituation* fSituation = nullptr;
  FRect fExtent;
};

class Counter : public T3dChunkActionMixin {
 public:
  // Each call adds one chunk and its record count. main passes this method as a T3dChunkAction by
  // a cast, so its parameters must keep matching that type.
  void Take(const void*, SInt32 count, double) {
    ++fChunks;
    fGalaxies += count;
  }
  long fChunks = 0;
  long fGalaxies = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: show_galaxy_catalogue <data folder> [<catalogue file name>]\n");
    return 2;
  }
  // Set before the handler is made, so that a lookup of the variable from then on finds this
  // folder. The last argument, 1, replaces a value already in the environment.
  setenv("CORVANTIS_DATA", argv[1], 1);
  const std::string name = argc > 2 ? argv[2] : "Galaxies_3D.txt";
  const std::string path = std::string(argv[1]) + "/" + name;
  auto* stream = new LFileStream(LFile(path));
  try {
    stream->OpenDataFork(fsRdPerm);
  } catch (...) {
    std::fprintf(stderr, "show_galaxy_catalogue: cannot open %s\n", path.c_str());
    return 1;
  }
  T3dLayerHandler handler(nullptr);
  handler.LoadFromTextFile(stream);
  delete stream;
  // The counting loop and the views below read through this pointer, so the handler must stay
  // alive until they are done. Null is taken as a catalogue without galaxies.
  const T3dDataInterface* store = handler.GetDataInterface();
  if (store == nullptr) {
    std::fprintf(stderr, "show_galaxy_catalogue: %s holds no galaxy\n", path.c_str());
    return 1;
  }

  // Keyed by type code, so the rows print in ascending order and a type without galaxies gets no
  // row. A new key starts with six zeros.
  std::map<int, std::array<long, 6>> counts;
  for (SInt32 i = 0; i < store->GetCubeCount(); ++i) {
    const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(i));
    for (SInt32 k = 0; k < store->GetChunkCount(i); ++k) {
      TCartesian p;
      records[k].GetPosition(p);
      // Positions are in light years: 65,232,660 light years give 20 Mpc, which passes 1.5 and 15
      // but not 75 and so lands in band 2, the column 15-75. The test for band < 5 comes first
      // because there is no sixth limit to compare with.
      const double megaparsecs = p.GetLength() / kLightYearsPerMegaparsec;
      size_t band = 0;
      while (band < 5 && megaparsecs >= kBandLimits[band]) ++band;
      ++counts[records[k].fType][band];
    }
  }
  std::printf("%s: %d galaxies, %d cubes per axis of %.3f Mly (%d cubes), farthest galaxy %.1f Mly\n\n", name.c_str(),
              static_cast<int>(store->GetRecordCount()), static_cast<int>(store->GetCubesPerAxis()),
              store->GetCubeSize() / 1e6, static_cast<int>(store->GetCubeCount()), store->GetLargestDistance() / 1e6);
  std::printf("type kind   <1.5 Mpc  1.5-15  15-75  75-150  150-300  >300   all\n");
  std::array<long, 6> totals{};
  for (const auto& [type, bands] : counts) {
    const OSType kind = T3dObject::GetObjectKind(static_cast<SInt8>(type));
    long all = 0;
    // The kind is four characters packed in one integer, the first in the highest byte; each shift
    // brings one of them to the low byte, which the cast to char keeps.
    std::printf("%4d %c%c%c%c  ", type, char(kind >> 24), char(kind >> 16), char(kind >> 8), char(kind));
    for (size_t b = 0; b < 6; ++b) {
      std::printf("%8ld", bands[b]);
      all += bands[b];
      totals[b] += bands[b];
    }
    std::printf("%7ld\n", all);
  }
  std::printf("all         ");
  long all = 0;
  for (long t : totals) {
    std::printf("%8ld", t);
    all += t;
  }
  std::printf("%7ld\n\n", all);

  // Three views from the origin along the supergalactic x axis (converted to the view's frame).
  Situation situation;
  situation.fTime.SetJulianDirect(2451545.0, true);
  TLocalizer localizer(&situation);
  TMatrix toJ2000;
  TLocalizer::GetSuperGalacticTo2000Matrix(toJ2000);
  TCartesian axis;
  axis.MatrixTimesVector(toJ2000, TCartesian(1, 0, 0));
  const double theta = std::atan2(axis.y, axis.x);
  // asin gives the elevation only for a vector of length 1, which (1, 0, 0) still is after a pure
  // rotation. An axis turned to (0, 1, 0) would give theta 90 degrees and phi 0, both held in
  // radians.
  const double phi = std::asin(axis.z);
  struct View {
    const char* name;
    bool fisheye;
    double fieldDegrees;
  };
  const View views[] = {{"whole sky (fisheye, 180 deg)", true, 180.0},
                        {"flat 60 deg", false, 60.0},
                        {"flat 5 deg", false, 5.0}};
  const FPoint size(800, 800);
  for (const View& view : views) {
    std::unique_ptr<TProjector> projector;
    if (view.fisheye)
      projector = std::make_unique<TAngularFisheyeProjector>(size, theta, phi, &localizer);
    else
      projector = std::make_unique<TFlatProjector>(size, theta, phi, &localizer);
    projector->Init(-1, -1);
    projector->SetFieldOfView(view.fieldDegrees * kRadiansPerDegree, view.fieldDegrees * kRadiansPerDegree, true);
    Scene scene;
    scene.fProjector = projector.get();
    scene.fSituation = &situation;
    scene.fExtent = FRect(0, 0, size.v, size.h);
    Counter counter;
    // The store is reached through a pointer to const, which the cast lifts for this call. The
    // default TCartesian puts the eye at the origin, and the member pointer converts because
    // Counter derives from T3dChunkActionMixin.
    const_cast<T3dDataInterface*>(store)->TraverseVisibleChunks(&scene, VRect(0, 0, 800, 800), TCartesian(), 1e12,
                                                                &counter,
                                                                static_cast<T3dChunkAction>(&Counter::Take));
    std::printf("%-30s cubes tested %5d, visible with galaxies %5ld, galaxies in them %6ld\n", view.name,
                static_cast<int>(store->GetCubesTested()), counter.fChunks, counter.fGalaxies);
  }
  return 0;
}
