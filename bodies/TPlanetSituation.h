#pragma once
// What a per-situation body asks of the subsystems built above it: the situation that owns
// it (its computation stamp, time, observer, coordinate frames, scenes and fades), the
// observer's location, and the coordinate frames of the view. The document model's
// TSituation, the locations and the localizer implement these interfaces; the document
// model installs the resolver that finds the interface of a TSituation. The bodies never
// include those subsystems.

#include <cstdint>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/CoordinateSystemEnum.h"

class LListener;
class TCartesian;
class TDynamicPlanet;
class TFadingBoolean;
class TPlanetDisplay;
class TSituation;
class TTime;

// The observer's place, as the bodies need it.
class TPlanetObserver {
 public:
  virtual ~TPlanetObserver();
  // The observer's position in the coordinate system; with kJNowCoordinates the
  // heliocentric position in the equatorial frame of date, AU.
  virtual void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) = 0;
  // The body the observer stands on or belongs to; 0 for none.
  virtual PlanetID GetPlanetID() = 0;
  // On or near the Earth.
  virtual bool IsEarth() = 0;
  // Height above the body's surface, metres.
  virtual double GetElevation() = 0;
  // The location keeps a local time (surface locations do).
  virtual bool HasLocalTime() { return false; }
  // A location fixed in space.
  virtual bool IsStationary() { return false; }
};

// The coordinate frames of the view (the localizer of the situation).
class TPlanetLocalizer {
 public:
  virtual ~TPlanetLocalizer();
  // A vector of coordinate system `system` into the view's orientation frame.
  virtual void CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in,
                                            TCartesian& out) = 0;
  // A vector between two numbered systems (in and out may be the same vector).
  virtual void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                            TCartesian const& in, TCartesian& out) = 0;
  // The system the view is oriented in (the local horizon unless the user turned the view
  // to another frame).
  virtual CoordinateSystemEnum GetOrientationSystem() { return kLocalCoordinates; }
};

// The situation that owns a tree of per-situation bodies.
class TPlanetSituation {
 public:
  virtual ~TPlanetSituation();

  // The 32-bit stamp that changes whenever the bodies' positions must be recomputed.
  virtual SInt32 GetComputationStamp() const = 0;
  virtual void IncrementComputationStamp() = 0;
  // The time the situation follows; never null while the situation lives.
  virtual TTime* GetTime() = 0;
  // The observer; null without a location.
  virtual TPlanetObserver* GetObserver() = 0;
  // The view's frames; null before the situation has made them.
  virtual TPlanetLocalizer* GetPlanetLocalizer() = 0;
  // The root of the situation's body tree (the Sun); cleared when the root is destroyed.
  virtual TDynamicPlanet* GetRootPlanet() = 0;
  virtual void SetRootPlanet(TDynamicPlanet* root) = 0;
  // Asks the situation's scenes to redraw; `recalculate` also asks their layers to
  // compute again.
  virtual void RefreshScenes(bool recalculate) = 0;
  // Starts a fade of the switch towards its state over its fade duration; the listener is
  // told at every step. The default has no animation and sets the level at once.
  virtual void StartFade(TFadingBoolean* value, LListener* listener);
  // The solar-system layer of the situation with its options and preferences; null
  // while the situation has none.
  virtual TPlanetDisplay* GetPlanetDisplay() { return nullptr; }
  // Records a body for the 3-D selection list of the frame.
  virtual void AddPlanetTo3DSelectionList(TDynamicPlanet*) {}

  // Names the body tree as it stands: a value no other situation, and no earlier state of
  // this one, ever had. It moves whenever a body of the tree joins, leaves, changes its
  // identifiers or is deleted, so whoever keeps a body found in the tree can tell, by the
  // value it saw then, that the body is still there (and that the situation is the same
  // one, not a new one at the same address).
  std::uint64_t GetBodyTreeStamp() const { return fBodyTreeStamp; }
  void BodyTreeChanged() { fBodyTreeStamp = NextBodyTreeStamp(); }

  // The interface of a situation, through the installed resolver; null for a null
  // situation or while no resolver is installed.
  static TPlanetSituation* From(TSituation* situation);
  using Resolver = TPlanetSituation* (*)(TSituation*);
  // Installed by the document model; null removes it.
  static void SetResolver(Resolver resolver);

 private:
  static std::uint64_t NextBodyTreeStamp();

  std::uint64_t fBodyTreeStamp = NextBodyTreeStamp();
};
