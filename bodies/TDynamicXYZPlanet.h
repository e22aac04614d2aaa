#pragma once
// A space mission as computed for one situation: positions interpolated in its tabulated
// samples, the craft on a body's surface before launch and after its trajectory, and which
// of its orbit segments are drawn in this situation (kept in documents as a stream and as
// value-list entries).
//
// Frames: the sample frame of the description (heliocentric J2000 ecliptic, or relative to
// the parent in the ecliptic of date); fMotherPlanetVector, relative to the parent on the
// equator of date. Times are dynamical Julian centuries from J2000.0.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/FRect.h"

class TPlanetScene;
class TStaticXYZPlanet;

// One point of a mission's orbit polyline.
struct TOrbitPointXYZ {
  double fTime = 0.0;      // T
  double fDistance = 0.0;  // from the viewer, AU
  FPoint fWindowPoint;
  bool fInWindow = false;
  bool fProjected = false;
  float fColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, opacity
  TCartesian fViewerPosition;  // AU, in the projection frame
  TCartesian fDirection;
  TCartesian fSamplePosition;  // AU, in the sample frame
  bool fStartsStrip = false;
  bool fEndsStrip = false;
  bool fDiscard = false;
  // Angular distance from the Earth's or the Moon's centre over its disk radius, and
  // whether the point lies behind that disk (planet-centric missions).
  double fEarthRatio = 0.0;
  double fMoonRatio = 0.0;
  bool fBehindEarth = false;
  bool fBehindMoon = false;
  bool fIsProbe = false;
};

// What the planets layer's options say of a mission's orbit this frame.
struct TTrajectoryOptions {
  bool fWhole = true;          // the whole trajectory, not only up to the current time
  bool fDimAfterNow = false;   // the part after the current time at 0.4 of its colour
  double fOpacity = 1.0;       // the orbit switch's fade times the option set's display
  bool fOverWhiteSky = false;  // colours inverted
};

class TDynamicXYZPlanet : public TDynamicPlanet {
 public:
  // One segment starts shown; of several, the first 32 named ones start hidden.
  TDynamicXYZPlanet(TStaticXYZPlanet* staticPlanet, PlanetID planetID, PlanetID parentID, TSituation* situation);
  ~TDynamicXYZPlanet() override;

  TStaticXYZPlanet* GetXYZStatic() const;

  // ---- positions, in the sample frame (AU)
  // Linear between the two samples around T, or (smooth) the parabola through the sample
  // before them and the two; outside the samples the same forms extrapolate.
  TCartesian InterpolatePosition(double T, bool smooth);
  // Within the valid span the linear form; before it and after it the craft sits on the
  // pre-launch or post-orbit body's surface (zero with an infinite lifetime, or without the
  // body).
  TCartesian CalculatePositionAtTime(double T);
  TCartesian GetPrePostPosition(const std::string& bodyName, const TPolar& surface);
  // The velocity (AU per century, sample frame) at the situation's time; with geo, over
  // the parent's turning surface.
  TCartesian GetCurrentVelocityVector(bool geo);

  bool IsOrbitPlanetCentricXYZ() const override;
  void CalculateNaturalPosition() override;
  double GetParentDistanceEstimate() override;
  void NaturalToEquatorial() override;
  void UpdatePosition(double precision) override;
  bool GetTrajectorySpan(double& startT, double& endT, bool& infiniteLifetime) const override;

  // ---- segments
  std::uint32_t GetNumberOfOrbitSegments() const;
  void GetOrbitSegmentName(std::uint32_t segment, LStr255& out) const;
  // 0 (hidden) for a number without a state.
  std::uint8_t GetOrbitSegmentDrawState(std::uint32_t segment) const;
  // Stores the state of a numbered segment that has a state entry.
  void SetOrbitSegmentDrawState(std::uint32_t segment, std::uint8_t state);

  // ---- persistence of the segment switches
  // A count (uint32) and a boolean byte a segment.
  void WriteOrbitSegmentsToStream(LStream* stream) override;
  void ReadOrbitSegmentsFromStream(LStream* stream) override;
  // The base's entries, then one "<key><name>_<k>" entry a segment: "Yes" or "No", ", "
  // and the body's object-type code.
  void WriteOrbitsAndPathsToValueList(TValueList* list, bool family) override;
  void ReadOrbitsAndPathsFromValueList(TValueList* list) override;
  void WritePassedOrbitSegmentStateToValueList(TValueList* list, std::uint32_t segment, std::uint8_t state);

  // ---- the orbit polyline (heliocentric missions on the J2000 equator, planet-centric ones
  // on the ecliptic of date): the switched-on segments' samples up to the current time (or
  // all of them) with the craft's position, kept next to the window, thinned to a pixel,
  // coloured by their time and distance. Strips begin and end where the flags say.
  void BuildOrbitXYZ(TPlanetScene& scene, const TTrajectoryOptions& options);
  std::vector<TOrbitPointXYZ> fOrbitPoints;
  SInt32 fOrbitDrawStamp = 0;

  std::int32_t fBracketLow = 0;
  std::int32_t fBracketHigh = 0;
  std::map<std::uint32_t, std::uint8_t> fSegmentDrawStates;

 private:
  double SituationTime() const;
  void NaturalToWindow(TPlanetScene& scene, const TCartesian& origin, const FRect& window, TOrbitPointXYZ& point);
  void DiscardNonVisibleOrbitPoints();
  // A sample of a mission in its parent's turning frame, moved to where the ground below it
  // at its time lies now (ecliptic of date of now, AU from the parent).
  TCartesian TurnWithParent(const TCartesian& sample, double sampleT, double now);
  // Points on the path halfway in time between two neighbours of the list (indices),
  // inserted until the path bends by 1 degree or less at each; answers how many it
  // inserted.
  int SmoothOrbitBetweenPoints(TPlanetScene& scene, const TCartesian& origin, const FRect& window, size_t a,
                               size_t b, int depth);
  // Smooths the pairs on either side of the craft's point.
  void RoundOutOrbitSection(TPlanetScene& scene, const TCartesian& origin, const FRect& window, size_t probe);
  // Removes points on straight stretches (within 1 degree) that start, end or mark nothing.
  void OptimizeOrbitCurve();

 public:
  // Whether a point lies behind a body's disk seen from the viewer: `bodyToViewer` and
  // `viewerToBody` in the point's frame (AU). Writes the angular distance over the disk
  // radius unless the disk has no size.
  static bool IsOrbitPointBehindPlanet(const TOrbitPointXYZ& point, const TCartesian& bodyToViewer,
                                       const TCartesian& viewerToBody, TDynamicPlanet& body, double& ratio);

 private:
  // Planet-centric missions: points behind the Earth or the Moon go; the line stops at the
  // disk's edge.
  void DiscardPointsBehindPlanets(TPlanetScene& scene, const TCartesian& origin, const FRect& window);
  void AssignOrbitDepthCueingColors(const TTrajectoryOptions& options, double now);
};
