#pragma once
// A situation, an observer and small bodies for the per-situation body tests: a fake
// situation whose stamp the test moves, and bodies whose "theories" are simple series or
// orbits that count how much work they do.

#include <memory>
#include <vector>

#include "bodies/TDynamicDataPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "time/TTime.h"

class TStaticPlanet;

// A view looking along +x of the equatorial frame of date: a direction (x, y, z) lands at
// h = centre + ppr * atan2(y, x), v = centre - ppr * atan2(z, x); only x > 0 is visible.
class FakeScene : public TPlanetScene {
 public:
  explicit FakeScene(TPlanetSituation* situation) : fSituation(situation) {}
  TPlanetSituation* GetPlanetSituation() override { return fSituation; }
  double GetPixelsPerRadian() override { return fPixelsPerRadian; }
  double GetPixelPrecision() override { return 1.0 / fPixelsPerRadian; }
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect(0, 0, 600, 800); }
  bool CoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override;
  void CoordSphere2CentreOffset(CoordinateSystemEnum, TCartesian const& d, FPoint& out, bool& visible) override;
  bool IsMappingOneToOne() override { return false; }
  SInt32 GetDefaultLimitingMagnitude() override { return fLimit; }
  CWindowRect Window() const;

  TPlanetSituation* fSituation;
  double fPixelsPerRadian = 3000.0;  // about a 15 degree field
  SInt32 fFrame = 1;
  SInt32 fLimit = 600;
};

// The planets layer: every layer and label on unless a test says otherwise.
class FakeDisplay : public TPlanetDisplay {
 public:
  bool GetShouldDrawLayer(PlanetType) override { return fLayersOn; }
  bool GetShouldDrawLabels(PlanetType) override { return fLabels; }
  bool GetShouldDrawLabelsForPlanet(TDynamicPlanet*) override { return fLabels; }
  bool GetEnlargeMoon() override { return fEnlargeMoon; }
  double GetPlanetEnlargementFactor() override { return fPlanetEnlargement; }
  void AddLabel(PlanetType, FPoint, const LStr255&, SInt32, float, PlanetID id, bool, double, double fade) override {
    fLabelled.push_back(id);
    fFades.push_back(fade);
  }

  bool fLayersOn = true;
  bool fLabels = false;
  bool fEnlargeMoon = false;
  double fPlanetEnlargement = 1.0;
  std::vector<PlanetID> fLabelled;
  std::vector<double> fFades;
};

class RecordingDrawList : public TPlanetDrawList {
 public:
  void Insert(TPlanetToDraw const& entry) override { fEntries.push_back(entry); }
  const TPlanetToDraw* Find(PlanetID id) const;
  std::vector<TPlanetToDraw> fEntries;
};

class FakeObserver : public TPlanetObserver {
 public:
  void GetLocationXYZ(CoordinateSystemEnum, TCartesian& out) override { out = fPosition; }
  PlanetID GetPlanetID() override { return fPlanetID; }
  bool IsEarth() override { return fPlanetID == kEarthID; }
  double GetElevation() override { return fElevation; }
  bool HasLocalTime() override { return fLocalTime; }

  TCartesian fPosition;  // heliocentric, AU
  bool fLocalTime = false;
  PlanetID fPlanetID = 0;
  double fElevation = 0.0;
};

class FakeSituation : public TPlanetSituation {
 public:
  FakeSituation();  // known to TPlanetSituation::From while it lives (tests/support/sky)
  ~FakeSituation() override;
  FakeSituation(const FakeSituation&) = delete;
  FakeSituation& operator=(const FakeSituation&) = delete;
  TSituation* AsSituation();

  SInt32 GetComputationStamp() const override { return fStamp; }
  void IncrementComputationStamp() override { ++fStamp; }
  TTime* GetTime() override { return &fTime; }
  TPlanetObserver* GetObserver() override { return fHasObserver ? &fObserver : nullptr; }
  TPlanetLocalizer* GetPlanetLocalizer() override { return nullptr; }
  TDynamicPlanet* GetRootPlanet() override { return fRoot; }
  void SetRootPlanet(TDynamicPlanet* root) override { fRoot = root; }
  void RefreshScenes(bool recalculate) override { ++(recalculate ? fRecalculations : fRedraws); }
  TPlanetDisplay* GetPlanetDisplay() override { return fDisplay; }
  void StartFade(TFadingBoolean* value, LListener* listener) override;

  SInt32 fStamp = 100;
  TTime fTime;
  FakeObserver fObserver;
  bool fHasObserver = true;
  TDynamicPlanet* fRoot = nullptr;
  int fRedraws = 0;
  int fRecalculations = 0;
  int fFadesStarted = 0;
  TPlanetDisplay* fDisplay = nullptr;
};

// A series body: term k of each coordinate has size 2^-k, so a precision p needs about
// log2(1/p) terms. Counts every term it sums.
class CountingSeriesPlanet : public TDynamicDataPlanet {
 public:
  CountingSeriesPlanet(TStaticPlanet* s, FakeSituation& situation, double distance);
  void CalculateNaturalPosition() override;
  void ResetStarts() override;
  void UpgradeStarts() override;
  void AssignStops(double precision) override;

  static constexpr int kTerms = 40;
  double fDistance;
  int fStart = 0;
  int fStop = 0;
  int fTermsSummed = 0;
  int fResets = 0;
  int fUpgrades = 0;
};

// A body on a circular orbit in its parent's equatorial plane (orbit matrix identity):
// longitude grows 1 radian per century. Counts its solutions.
class CountingOrbitPlanet : public TDynamicPlanet {
 public:
  CountingOrbitPlanet(TStaticPlanet* s, FakeSituation& situation, double distance);
  void CalculateNaturalPosition() override;

  double fDistance;
  int fSolutions = 0;
};

// A body that stays at one position relative to its parent (equatorial of date, AU).
class FixedPlanet : public TDynamicPlanet {
 public:
  FixedPlanet(TStaticPlanet* s, FakeSituation& situation, TCartesian const& offset);
  void CalculateNaturalPosition() override { fNaturalPosition = TPolar(fOffset); }
  TCartesian fOffset;
};

// Static descriptions for the tests; they outlive the bodies made from them.
class StaticBodies {
 public:
  ~StaticBodies();
  TStaticPlanet* Make(PlanetID id, PlanetID parent, PlanetType type, double radiusAU);

 private:
  std::vector<std::unique_ptr<TStaticPlanet>> fBodies;
};

// Sun (1) -> Earth (4, series, 1 AU) -> Moon (5, orbit, 0.00257 AU).
struct SunEarthMoon {
  explicit SunEarthMoon(FakeSituation& situation);
  ~SunEarthMoon();

  StaticBodies fStatics;
  TDynamicSunPlanet* fSun;
  CountingSeriesPlanet* fEarth;
  CountingOrbitPlanet* fMoon;
};
