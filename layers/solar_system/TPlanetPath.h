#pragma once
// The trail a body leaves on the sky while time runs: a bounded ring of past unit
// directions with their Julian dates (UT), oldest overwritten first once full. A celestial
// path keeps directions of the equatorial frame of date, a local path directions of the
// local horizon frame.

#include <vector>

#include "bodies/TPlanetDisplay.h"
#include "foundation/geometry/TCartesian.h"
#include "projection/TLabelServices.h"

class TLocation;
class TOrbitView;
class TPlanetOptions;
class TScene;
class UTimeLabel;

// What a path's time labels and colour take from the sky they are drawn in.
struct TPathLabelling {
  TScene* fScene = nullptr;         // its label registry places the labels; null: none
  TLabelFont fFont;                 // the planets layer's font
  TLabelColour fColour;             // the labels' colour before the fade
  TLocation* fLocalTime = nullptr;  // labels in this location's local time; null: in UT
  bool fOverWhiteSky = false;       // the path's colour inverted, its labels black
  bool fPrinting = false;           // the path black
};

class TPlanetPath final : public TPlanetTrail {
 public:
  struct Point {
    TCartesian fPosition;
    double fTime;  // Julian date
  };
  // The largest capacity, that of a path of unlimited length.
  static constexpr SInt32 kUnlimitedCapacity = 2147483645;

  explicit TPlanetPath(SInt32 capacity);

  // A time equal to the newest point's adds nothing (once the path holds two points).
  void AddPosition(TCartesian const& direction, double julianDate) override;
  void ClearAll() override;

  SInt32 GetCount() const { return static_cast<SInt32>(fPoints.size()); }
  SInt32 GetCapacity() const { return fCapacity; }
  // The k-th point in time order, oldest first (k from 0).
  Point const& GetPoint(SInt32 k) const;

  // Draws the path as a line, with a marker at every interval-th point (always when the
  // line is off), in the options' celestial path colour (the local one for a local path)
  // at the fade level. The view takes the path's own directions. With a labelling, a path
  // of four points or more also offers a time label at each marked point to the scene's
  // label registry, in a unit chosen from the time the path spans.
  void DrawPath(TOrbitView& view, TPlanetOptions const& options, double fade, bool local = false,
                TPathLabelling const* labelling = nullptr) const;

 private:
  void OfferLabel(TPathLabelling const& labelling, UTimeLabel const& format, bool inUT, double time,
                  FPoint const& at, TLabelColour const& colour, bool& first) const;

  std::vector<Point> fPoints;
  std::size_t fCursor = 0;  // storage index of the oldest point once full
  SInt32 fCapacity;
};

// The trails of bodies for the planets layer: installed by the planets handler while it
// lives, so that every body whose path is switched on keeps one; the same slot answers the
// pick of a window point on a near body's drawn surface.
class TPlanetPathServices final : public TPlanetDrawingServices {
 public:
  TPlanetTrail* NewTrail(TSituation* situation, SInt32 length) override;
  bool Window2Surface(TDynamicPlanet* body, TPlanetScene* scene, FPoint point) override;
  // The body's marked places, distance spheres and shadow cones (TPlanetPathServicesHelpers.cpp).
  TPlanetDelegate* NewHelper(EHelper kind, TDynamicPlanet* planet) override;
  // The reach of the body's and its family's distance spheres.
  double GetLargestEnabledDistanceSphereRadius(TDynamicPlanet* planet) override;
};
