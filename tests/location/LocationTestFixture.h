#pragma once
// The world around a location in the tests: services with a hand-set clock and keys, a
// situation with a flowing time and a localizer built from the precession and ecliptic
// matrices of its time and the location's own alt-azimuth matrix, a scene with a
// projector, recording info layers and rows, and bodies whose position and rotation are
// simple and known.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

class TStaticPlanet;

// The name of a stored location value: an item of the location key list.
inline LStr255 LocationKey(short item) { return GetLocationListItem(kLocationKeyStrings, item); }

// Records the codes of the messages heard.
class MessageRecorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override { fMessages.push_back(message->GetMessage()); }
  int Count(SInt32 code) const;
  std::vector<SInt32> fMessages;
};

class FakeServices : public TLocationServices {
 public:
  double WallSeconds() override { return fNow; }
  long GetVersionBeingRead() override { return fVersion; }
  bool IsShiftKeyDown() override { return fShift; }
  bool IsOptionKeyDown() override { return fOption; }
  bool IsKeyDown(UInt16 key) override;
  bool IsApplicationOnDuty() override { return fOnDuty; }
  TLocationScene* GetActiveScene() override { return fActiveScene; }
  bool HasCobaltFeatures() override { return fCobalt; }
  char GetProductChar() override { return fProductChar; }
  bool GetTimeZoneFromComputer() override { return fZoneFromComputer; }
  bool AskForHomeLocationOnStartup() override { return fAskForHome; }
  void RunHomeLocationDialog() override { ++fHomeDialogs; }
  void TellPlugInsHomeLocation() override { ++fPlugInCalls; }
  bool IsADriftmarkProduct() override { return fDriftmark; }
  void SendIdenticalPrefsToRenderMachines() override { ++fRenderMachineSends; }
  bool HasSceneryList() override { return !fSceneryFiles.empty(); }
  TSceneryFile* GetSceneryFile(const LStr255& name) override;
  void GetSceneryPrettyName(TSceneryFile* file, LStr255& out) override;
  double GetPanoLowestAlt(TDynamicPlanet*) override { return fPanoLowestAlt; }
  std::unique_ptr<TLocationJoystick> NewJoystick() override;
  // A made-up texture pointer that tells which file was asked for: the name item.
  TOpenGLTexture* LoadTexture(SInt16, SInt16, SInt16, SInt16 nameItem) override {
    return reinterpret_cast<TOpenGLTexture*>(static_cast<std::intptr_t>(nameItem));
  }

  double fNow = 1000.0;  // wall-clock seconds
  long fVersion = 33;
  bool fShift = false;
  bool fOption = false;
  std::vector<UInt16> fKeysDown;
  bool fOnDuty = false;
  TLocationScene* fActiveScene = nullptr;
  bool fCobalt = false;
  char fProductChar = 0;
  bool fZoneFromComputer = false;
  bool fAskForHome = false;
  int fHomeDialogs = 0;
  int fPlugInCalls = 0;
  bool fDriftmark = false;
  int fRenderMachineSends = 0;
  std::vector<std::string> fSceneryFiles;  // names; a file is its index + 1 as a pointer
  double fPanoLowestAlt = -1.5707963267948966;
  // Joystick axes (index = axis number) of the joystick made next; empty: none found.
  std::vector<double> fJoystickAxes;
};

// Installs fresh FakeServices for the life of the object.
class ScopedServices {
 public:
  ScopedServices();
  ~ScopedServices();
  FakeServices* operator->() { return fServices; }
  FakeServices& operator*() { return *fServices; }

 private:
  FakeServices* fServices;  // owned by the installation
};

class FakeProjector : public TLocationProjector {
 public:
  void GetGazePolarAltAz(TPolar& out) override { out = fGaze; }
  void SetGazePolar(CoordinateSystemEnum, const TPolar& gaze, unsigned char) override { fGaze = gaze; }
  void SetGazePhi(CoordinateSystemEnum, double altitude, unsigned char) override { fGaze.theta = altitude; }
  double GetGazeThetaRaw() override { return fThetaRaw; }
  void SetGazeTheta(double angle, CoordinateSystemEnum, unsigned char) override { fThetaRaw = angle; }
  bool CanShowHorizons() override { return fCanShowHorizons; }
  double GetPixelsPerRadian() override { return fPixelsPerRadian; }
  void GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out) override;

  TPolar fGaze{0.0, 0.0, 1.0};
  double fThetaRaw = 0.0;
  bool fCanShowHorizons = true;
  double fPixelsPerRadian = 1000.0;
  std::vector<CoordinateSystemEnum> fMatrixRequests;
};

class FakeScene : public TLocationScene {
 public:
  TSituation* GetSituation() override { return fSituation; }
  TLocationProjector* GetProjector() override { return &fProjector; }
  double GetFrameToFrameTime() override { return fFrameTime; }
  void GetQDExtent(QDRect& out) override { out = fExtent; }
  double GetExtentHeight() override { return fExtent.bottom - fExtent.top; }
  bool IsLocked() override { return fLocked; }
  bool IsAnimating() override { return fAnimating; }
  bool GetTripFlag() override { return fTripFlag; }
  bool SetUpScreenForZoomEtc() override { return fCanAnimate; }
  void DrawForZoomEtc(SInt16) override { ++fFramesDrawn; }
  SInt16 ShouldBail() override;
  void CleanUpForZoomEtc() override { ++fCleanUps; }

  TSituation* fSituation = nullptr;
  FakeProjector fProjector;
  double fFrameTime = 1.0 / 60.0;
  QDRect fExtent{0, 0, 768, 1024};
  bool fLocked = false;
  bool fAnimating = false;
  bool fTripFlag = false;
  bool fCanAnimate = true;
  int fFramesDrawn = 0;
  int fCleanUps = 0;
  // Bail states answered in turn; 0 once they run out.
  std::vector<SInt16> fBails;
};

// A situation: its time, its bodies (found in the tree below fRoot), a localizer and the
// layer switches the location reads. It passes the messages of its time and of its
// location on to its listeners as the document model's situation does.
class FakeSituation : public TLocationSituation, public TPlanetSituation, public LBroadcaster, public LListener {
 public:
  FakeSituation();
  ~FakeSituation() override;
  FakeSituation(const FakeSituation&) = delete;
  FakeSituation& operator=(const FakeSituation&) = delete;
  TSituation* AsSituation();

  // Takes the maker's reference and binds the location, as the document model does.
  void TakeLocation(TLocation* location);

  // TLocationSituation
  TFlowingTime* GetTime() override { return &fTime; }
  LBroadcaster* GetSituationBroadcaster() override { return this; }
  TLocation* GetLocation() override { return fLocation; }
  void DropLocation() override;
  TLocation* GetGoalLocation() override { return fGoal; }
  SInt32 GetComputationStamp() const override { return fStamp; }
  void InvalLocalizer() override { ++fLocalizerInvalidations; }
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, const TCartesian& in,
                                    TCartesian& out) override;
  TDynamicPlanet* FindPlanet(PlanetID planetID) override;
  TDynamicPlanet* FindPlanetByNameAndType(const LStr255& name, PlanetType type) override;
  bool GetDaylight(bool& on, double& fade) override;
  bool GetHorizonOptions(bool& layerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) override;
  TLocationScene* GetScene() override { return fScene; }

  // TPlanetSituation
  void IncrementComputationStamp() override { ++fStamp; }
  TPlanetObserver* GetObserver() override { return fLocation ? fLocation->GetPlanetObserver() : nullptr; }
  TPlanetLocalizer* GetPlanetLocalizer() override { return nullptr; }
  TDynamicPlanet* GetRootPlanet() override { return fRoot; }
  void SetRootPlanet(TDynamicPlanet* root) override { fRoot = root; }
  void RefreshScenes(bool) override {}

  void ListenToMessage(const TMessage* message) override;

  TFlowingTime fTime;
  TLocation* fLocation = nullptr;  // one reference held
  TLocation* fGoal = nullptr;
  SInt32 fStamp = 7;
  int fLocalizerInvalidations = 0;
  TDynamicPlanet* fRoot = nullptr;
  TLocationScene* fScene = nullptr;
  bool fHasBackground = false;
  bool fDaylightOn = true;
  double fDaylightFade = 1.0;
  bool fHasHorizonOptions = false;
  bool fPlanetLayerOn = true;
  bool fHorizonOn = true;
  bool fHorizonLabelsOn = false;
  SInt16 fTranslucency = 1;
};

// A body of the tests: a fixed position relative to its parent (equatorial of date, AU),
// turning about the z axis of the equatorial frame of date at a fixed rate from a given
// angle at J2000, so that the body-fixed frame at T is the equatorial frame turned by
// angle0 + rate T about z. The Sun is the root and stays at the origin.
class FakeBody : public TDynamicPlanet {
 public:
  FakeBody(TStaticPlanet* description, FakeSituation& situation, const TCartesian& offset);
  void CalculateNaturalPosition() override { fNaturalPosition = TPolar(fOffset); }
  void UpdatePosition(double) override;
  void CalculatePlanetMatrixFloat(TMatrix& out, double T) const override;
  void GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out) override;
  double GetLST(double T, double longitude) const override;
  // The angle of the prime meridian at T, radians.
  double RotationAngle(double T) const { return fAngle0 + fRate * T; }

  TCartesian fOffset;
  double fAngle0 = 0.0;
  double fRate = 0.0;  // radians per Julian century
};

// Static descriptions and their bodies in one situation: Sun (1) at the origin, the Earth
// (4) 1 AU out along x, the Moon (5) near the Earth, Mars (6) at 1.5 AU, a satellite (50)
// near the Earth and a 3 km rock (60) orbiting the Sun.
class TestBodies {
 public:
  explicit TestBodies(FakeSituation& situation);
  ~TestBodies();
  TestBodies(const TestBodies&) = delete;
  TestBodies& operator=(const TestBodies&) = delete;

  TStaticPlanet* fSunStatic;
  FakeBody* fSun = nullptr;
  FakeBody* fEarth = nullptr;
  FakeBody* fMoon = nullptr;
  FakeBody* fMars = nullptr;
  FakeBody* fSatellite = nullptr;
  FakeBody* fRock = nullptr;
  FakeSituation& fSituation;
};

// The static bodies alone, as the application's tree (for detached locations).
class StaticTree {
 public:
  StaticTree();
  ~StaticTree();
  StaticTree(const StaticTree&) = delete;
  StaticTree& operator=(const StaticTree&) = delete;
  TStaticPlanet* Find(PlanetID id) const;
  TStaticPlanet* fRoot;
};

class RecordingInfoLayer : public TLocationInfoLayer {
 public:
  bool GetShowLocation() override { return fShowLocation; }
  bool GetShowHighElevationLocation() override { return fShowHigh; }
  bool GetShowDateAndTime() override { return fShowDate; }
  bool GetShowSiderealTime() override { return fShowSidereal; }
  void GetLocationTemplate(LStr255& out) override { out = "At @1 (@2)"; }
  void GetHighElevationLocationTemplate(LStr255& out) override { out = "High @1 (@2)"; }
  void GetPositionTemplate(LStr255& out) override { out = fPositionTemplate.c_str(); }
  void GetTimeTemplate(LStr255& out) override { out = "YYYY-MM-DD hh:mm"; }
  void GetSiderealTimeTemplate(LStr255& out) override { out = "LST @1"; }
  void DrawLine(const LStr255& text) override;

  bool fShowLocation = true;
  bool fShowHigh = false;
  bool fShowDate = false;
  bool fShowSidereal = false;
  std::string fPositionTemplate = " [@1, @2]";
  std::vector<std::string> fLines;
};

class RecordingAtoms : public TLocationInfoAtoms {
 public:
  void AppendLocationAtom(UInt32 type, UInt32 order, const LStr255& title, TLocation* location) override;
  void AppendStaticAtom(UInt32 type, UInt32 order, const LStr255& title, const LStr255& text) override;
  std::vector<UInt32> Types() const;

  struct Row {
    UInt32 type;
    UInt32 order;
    std::string title;
    TLocation* location;
  };
  std::vector<Row> fRows;
};

// Sets TZ for the life of the object (and restores it).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();

 private:
  std::string fOld;
  bool fHadOld;
};

// A scratch data folder and preferences folder for the life of the object.
using testsupport::ScopedFolders;
