#pragma once
// A sky window put together the way the program puts one together, without the document
// model: a situation on a stopped flowing time (Julian dates of universal time), the
// solar system's bodies, an observer standing at a place on the Earth (a TPlanetLocation
// bound to the Earth body), the view's frames (a TLocalizer oriented on the local horizon)
// and a flat projector of the window's size and field. The situation fills the small
// interfaces through which those subsystems reach it: TPlanetSituation for the bodies,
// TLocationSituation for the location, TViewSituation (and TObserverLocation) for the
// frames and the projector.
//
//   SkyWindow window(kGreenwich, 1024, 768, 10.0);
//   window.AtUT(jd).Aim(altitude, azimuth);
//   ExpectPointNear(window.PixelOf(kMoonID), window.Centre(), Pixels(1));
//
// Frames: the local horizon frame has x towards the north point, y west and z to the
// zenith; azimuths are counted from the north through the east. The bodies need the
// astronomia data: skip when Available() is false.

#include <memory>
#include <string>

#include "foundation/geometry/FPoint.h"
#include "foundation/system/LBroadcaster.h"
#include "location/TLocationServices.h"
#include "projection/TObserverLocation.h"
#include "projection/TViewSituation.h"
#include "tests/support/sky/SkySituation.h"
#include "tests/support/sky/SolarSystemBodies.h"

class TFlatProjector;
class TLocalizer;
class TPlanetLocation;

namespace testsupport {

struct Place {
  std::string name;
  double latitudeDegrees;   // geodetic, north positive
  double longitudeDegrees;  // east positive
  double elevationMetres;
};

// A direction of the local horizon frame from an altitude and an azimuth (radians; the
// azimuth from the north through the east).
TCartesian LocalDirection(double altitude, double azimuth);

class SkyWindow : public SkySituation, public TLocationSituation, public TViewSituation, public LBroadcaster {
 public:
  SkyWindow(const Place& place, int widthPixels, int heightPixels, double fieldOfViewDegrees);
  ~SkyWindow() override;

  static bool Available() { return SolarSystemBodies::Available(); }

  // The date as a Julian date of universal time, announced as the document model announces
  // a set date: the location and the frames follow.
  SkyWindow& AtUT(double julianDate);
  // Turns the view so that its centre shows this direction of the local horizon frame
  // (radians; azimuth from the north through the east).
  SkyWindow& Aim(double altitude, double azimuth);

  // Where the window shows a body, a direction of the J2000 equator (a star's catalogue
  // place), or a direction of the local horizon frame (v down, h right, pixels).
  FPoint PixelOf(PlanetID id);
  FPoint PixelOfJ2000(const TCartesian& direction);
  FPoint PixelOfLocal(double altitude, double azimuth);
  FPoint Centre() const;

  // A body as the planets layer gets it: the viewer-to-body vector, equator of date, AU.
  TCartesian Viewed(PlanetID id);
  // That vector, a direction of the equator of date, or one of the J2000 equator, in the
  // local horizon frame.
  TCartesian LocalOf(PlanetID id);
  TCartesian LocalOfDate(const TCartesian& direction);
  TCartesian LocalOfJ2000(const TCartesian& direction);
  // A direction of the J2000 equator on the equator of date, through the window's frames.
  TCartesian OfDateFromJ2000(const TCartesian& direction);
  double PixelsPerRadian() const;

  TPlanetLocation& Location() { return *fLocation; }
  TLocalizer& Localizer() { return *fViewLocalizer; }
  TFlatProjector& Projector() { return *fProjector; }
  TDynamicPlanet& Body(PlanetID id) { return fBodies.Get(id); }

  // ---- TPlanetSituation, TLocationSituation and TViewSituation
  TFlowingTime* GetTime() override { return &fTime; }
  SInt32 GetComputationStamp() const override { return SkySituation::GetComputationStamp(); }
  LBroadcaster* GetSituationBroadcaster() override { return this; }
  TLocation* GetLocation() override;
  void DropLocation() override {}
  void InvalLocalizer() override;
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, const TCartesian& in,
                                    TCartesian& out) override;
  TDynamicPlanet* FindPlanet(PlanetID id) override;
  TDynamicPlanet* FindPlanetByNameAndType(const LStr255& name, PlanetType type) override;
  TObserverLocation* GetObserverLocation() override { return &fObserverLocation; }
  bool IsSpaceShipMode() const override { return false; }
  void ExecuteValueListWithUndo(TValueList*& list, short, short, bool, bool, TValueList*) override;
  void SetHorizonEditMode(bool) override {}
  bool GetHorizonState(THorizonState&) override { return false; }

 private:
  // The location as the frames and the projector see it.
  class ObserverLocation : public TObserverLocation {
   public:
    explicit ObserverLocation(SkyWindow& window) : fWindow(window) {}
    void GetRotationMatrixJ2000ToAltAz(TMatrix& out) override;
    void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) override;
    bool IsPlanetLocation() const override { return true; }
    double GetElevation() const override;
    double GetStaticPlanetRealRadius() const override;

   private:
    SkyWindow& fWindow;
  };
  // The view's frames as the bodies see them.
  class Frames : public TPlanetLocalizer {
   public:
    explicit Frames(SkyWindow& window) : fWindow(window) {}
    void CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) override;
    void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& in,
                                      TCartesian& out) override;

   private:
    SkyWindow& fWindow;
  };

  SolarSystemBodies fBodies{*this};
  ObserverLocation fObserverLocation{*this};
  Frames fViewFrames{*this};
  TPlanetLocation* fLocation = nullptr;  // one reference held
  std::unique_ptr<TLocalizer> fViewLocalizer;
  std::unique_ptr<TFlatProjector> fProjector;
  int fWidth, fHeight;
};

}  // namespace testsupport
