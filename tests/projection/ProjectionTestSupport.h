#pragma once
// Stand-ins for the situation, location and scene of a sky view, and small helpers shared
// by the projection tests and benchmarks.

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/LookupTables.h"
#include "projection/TAngularFisheyeProjector.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "projection/TObserverLocation.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjector.h"
#include "projection/TQTVRProjector.h"
#include "projection/TViewScene.h"
#include "projection/TViewSituation.h"
#include "tests/support/Checks.h"
#include "time/TTime.h"

namespace projection_test {

class FakeLocation : public TObserverLocation {
 public:
  void GetRotationMatrixJ2000ToAltAz(TMatrix& out) override { out = fAltAz; }
  void GetLocationXYZ(CoordinateSystemEnum, TCartesian& out) override { out = fPosition; }
  bool IsPlanetLocation() const override { return fOnPlanet; }
  double GetElevation() const override { return fElevation; }
  double GetStaticPlanetRealRadius() const override { return fRadius; }

  TMatrix fAltAz;            // J2000 -> local horizon
  TCartesian fPosition;      // AU
  bool fOnPlanet = true;
  double fElevation = 0.0;   // metres
  double fRadius = 4.26e-5;  // the Earth, AU
};

class FakeSituation : public TViewSituation {
 public:
  TTime* GetTime() override { return fTime; }
  TObserverLocation* GetObserverLocation() override { return fLocation; }
  bool IsSpaceShipMode() const override { return fSpaceShip; }
  LBroadcaster* GetSituationBroadcaster() override { return &fBroadcaster; }
  void ExecuteValueListWithUndo(TValueList*& list, short undoList, short undoIndex, bool, bool,
                                TValueList*) override {
    SInt32 command = 0;
    if (list != nullptr && list->GetInt32(10087, 1, command)) fExecutedCommands.push_back(command);
    fUndoList = undoList;
    fUndoIndex = undoIndex;
    delete list;
    list = nullptr;
    if (fLocalizer != nullptr && command != 0) fLocalizer->SetOrientation(command);
  }
  void SetHorizonEditMode(bool on) override {
    fHorizonEditing = on;
    ++fHorizonEditCalls;
  }
  bool GetHorizonState(THorizonState& out) override {
    out = fHorizon;
    return fHasPlanetLayer;
  }

  TTime* fTime = nullptr;
  TObserverLocation* fLocation = nullptr;
  bool fSpaceShip = false;
  LBroadcaster fBroadcaster;
  std::vector<SInt32> fExecutedCommands;
  short fUndoList = 0;
  short fUndoIndex = 0;
  TLocalizer* fLocalizer = nullptr;  // the situation's value-list reader sets its orientation
  bool fHorizonEditing = true;
  int fHorizonEditCalls = 0;
  THorizonState fHorizon;
  bool fHasPlanetLayer = true;
};

class FakeScene : public TViewScene {
 public:
  TProjector* GetProjector() override { return fProjector; }
  TViewSituation* GetViewSituation() override { return fSituation; }
  void GetFExtent(FRect& out) override { out = fExtent; }
  void SetNewThetaAndPhiForViewWork(QDPoint where, TCartesian const& direction) override {
    fReAims.push_back({where, direction});
  }

  struct ReAim {
    QDPoint where;
    TCartesian direction;
  };
  TProjector* fProjector = nullptr;
  TViewSituation* fSituation = nullptr;
  FRect fExtent;
  std::vector<ReAim> fReAims;
};

// Counts the messages a broadcaster sends.
class MessageRecorder : public LListener {
 public:
  void ListenToMessage(TMessage const* message) override { fMessages.push_back(message->GetMessage()); }
  int Count(SInt32 number) const {
    int n = 0;
    for (SInt32 m : fMessages) n += m == number;
    return n;
  }
  std::vector<SInt32> fMessages;
};

using testsupport::DirectionFromRaDec;
using testsupport::ExpectDirectionNear;
using testsupport::Radians;
using testsupport::SeparationAngle;

// n directions spread evenly over the sphere (a Fibonacci lattice), plus the six axes.
inline std::vector<TCartesian> SphereDirections(int n) {
  std::vector<TCartesian> out = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  double const golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < n; ++i) {
    double const z = 1.0 - 2.0 * (i + 0.5) / n;
    double const r = std::sqrt(1.0 - z * z);
    out.emplace_back(r * std::cos(golden * i), r * std::sin(golden * i), z);
  }
  return out;
}

// A stand-in for the rotation from J2000 to an observer's horizon frame: about z by the
// sidereal angle, then about y by the colatitude. The frame tests need only some fixed
// rotation that the location hands to the localizer.
inline TMatrix MakeAltAzMatrix(double latitude, double siderealAngle) {
  TMatrix spin(siderealAngle, TMatrix::kZAxis);
  TMatrix tilt(3.14159265358979323846 / 2.0 - latitude, TMatrix::kYAxis);
  TMatrix out;
  out.AssignProduct(tilt, spin);
  return out;
}

// The cosine and sine tables of a grid's boundaries, as a chunked data interface keeps them.
struct GridTables {
  GridTables(long nRA, long nDec) {
    double const pi = 3.14159265358979323846;
    for (long i = 0; i <= nRA; ++i) {
      cosRA.push_back(std::cos(i * 2 * pi / nRA));
      sinRA.push_back(std::sin(i * 2 * pi / nRA));
    }
    for (long j = 0; j <= nDec; ++j) {
      cosDec.push_back(std::sin(j * pi / nDec));  // the cosine of declination pi/2 - j pi/nDec
      sinDec.push_back(std::cos(j * pi / nDec));
    }
    tables.fCosRA = cosRA.data();
    tables.fSinRA = sinRA.data();
    tables.fCosDec = cosDec.data();
    tables.fSinDec = sinDec.data();
  }
  std::vector<double> cosRA, sinRA, cosDec, sinDec;
  LookupTables tables;
};

enum class Kind { kFlat, kFisheye, kCubeFace };

inline char const* KindName(Kind kind) {
  return kind == Kind::kFlat ? "flat" : kind == Kind::kFisheye ? "fisheye" : "cube face";
}

// A sky view: a situation at a date with an observer, its frames and a projector of one
// kind, set up as the scene sets it up (Init with the standard field).
struct SkyView {
  SkyView(Kind kind, FPoint size, double julianDate = 2451545.0, double theta = 0.0, double phi = 0.0) {
    time.SetJulianDirect(julianDate, true);
    location.fAltAz = MakeAltAzMatrix(0.8, 2.2);
    situation.fTime = &time;
    situation.fLocation = &location;
    localizer = std::make_unique<TLocalizer>(&situation);
    situation.fLocalizer = localizer.get();
    switch (kind) {
      case Kind::kFlat:
        projector = std::make_unique<TFlatProjector>(size, theta, phi, localizer.get());
        break;
      case Kind::kFisheye:
        projector = std::make_unique<TAngularFisheyeProjector>(size, theta, phi, localizer.get());
        break;
      case Kind::kCubeFace:
        projector = std::make_unique<TQTVRProjector>(size, theta, phi, localizer.get());
        break;
    }
    projector->Init(-1, -1);
    scene.fProjector = projector.get();
    scene.fSituation = &situation;
    scene.fExtent = FRect(0, 0, size.v, size.h);
  }
  ~SkyView() {
    projector.reset();
    localizer.reset();
  }

  TTime time;
  FakeLocation location;
  FakeSituation situation;
  std::unique_ptr<TLocalizer> localizer;
  std::unique_ptr<TProjector> projector;
  FakeScene scene;
};

// Puts the program-wide projection preferences back as they were when it was made.
struct PreferencesGuard {
  PreferencesGuard() : saved(gProjectionPreferences) {}
  ~PreferencesGuard() { gProjectionPreferences = saved; }
  TProjectionPreferences saved;
};

// The preferences with the widest zoom out allowed, until it goes.
struct ZoomOutAllowed : PreferencesGuard {
  ZoomOutAllowed() { gProjectionPreferences.fAllowMaximumZoomOut = true; }
};

}  // namespace projection_test
