#pragma once
// A skyline of a 3D scenery: a closed outline of heights around the observer at one
// distance, drawn as a filled band or a line, with a day and a night colour. Between its
// points the height is stepped (the next point's height) or smooth (a cubic through four
// points). Azimuths in degrees in [0, 360), measured like the local horizon system's
// longitude (from the north towards the west); heights and distances in metres.

#include <vector>

#include "horizon/THorizonElement.h"

class TNodeSelection;
class TScene;

struct TProfilePoint {
  double azimuth;  // degrees
  double height;   // metres
};

class THorizonProfile : public THorizonElement {
 public:
  static constexpr double kMinimumDistance = 30.0;
  static constexpr double kMaximumDistance = 1000000.0;
  // Points nearer than this (degrees) to the one before them are dropped when the points
  // are complete.
  static constexpr double kMergeDistance = 0.33;

  THorizonProfile(double distance, const RGBColor& day, const RGBColor& night, bool smooth);

  void WriteToStream(LStream* stream) const override;
  bool DrawsProfile() const override { return true; }
  void DrawEditMarks(T3DHorizonDrawer* drawer, TSelection* selected) override;
  void DrawProfile(T3DHorizonDrawer* drawer, TTextureCache* cache, const RGBColor& colour, bool translucent) override;
  // Held in 30..1000000 m.
  void SetDistance(double metres) override;

  // Where the profile's height at the azimuth (degrees) lies in the view.
  virtual bool AzimuthToWindow(double azimuth, T3DHorizonDrawer* drawer, FPoint& out);
  // The height (metres) at the azimuth (degrees); 0 for an empty profile.
  virtual double AzimuthToElevation(double azimuth) const;
  // The node nearest the window point when it is as near as `best` or nearer (best then
  // takes its distance); a new selection owned by the caller, or null.
  virtual TNodeSelection* GetClosestNode(T3DHorizonDrawer* drawer, TScene* scene, FPoint where, double& best);

  // Appends a point; the points are sorted only by FinishedAddingPoints.
  void AddPoint(double azimuth, double height);
  // After the last point: fewer than four points get the four cardinal points at height 0;
  // the points are sorted and those closer than kMergeDistance to their predecessor go.
  void FinishedAddingPoints();
  // 1-based index of the first point whose azimuth exceeds the argument: count + 1 past
  // the last point, 0 for an empty profile.
  long BinarySearch(double azimuth) const;
  void SetColours(const RGBColor& day, const RGBColor& night);

  const RGBColor& GetDayColour() const { return fDayColour; }
  const RGBColor& GetNightColour() const { return fNightColour; }
  bool IsSmooth() const { return fSmooth; }
  std::vector<TProfilePoint>& GetPoints() { return fPoints; }
  const std::vector<TProfilePoint>& GetPoints() const { return fPoints; }

  // Vertices sent by the last DrawProfile (a drawing cost the benchmarks read).
  static long sLastVertices;

 private:
  RGBColor fDayColour;
  RGBColor fNightColour;
  bool fSmooth;
  std::vector<TProfilePoint> fPoints;  // ascending azimuth once finished
};
