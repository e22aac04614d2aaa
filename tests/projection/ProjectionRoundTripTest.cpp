// Every direction maps to the view and back, in every projection, orientation and flip,
// at the narrowest, the standard and the widest field, looking at the horizon, the zenith,
// the nadir and the poles of each frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjectionPreferences.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

constexpr CoordinateSystemEnum kSystems[] = {kLocalCoordinates,  kGalacticCoordinates, kEclipticCoordinates,
                                             kJ2000Coordinates,  kJNowCoordinates,     kSuperGalacticCoordinates};
constexpr SInt32 kOrientations[] = {cmd_OrientLocal, cmd_OrientEquatorial, cmd_OrientEcliptic, cmd_OrientGalactic,
                                    cmd_OrientSuperGalactic};
constexpr SInt32 kFlips[] = {cmd_FlipNone, cmd_FlipBoth, cmd_FlipVertical};
enum Field { kNarrowest, kStandard, kWidest };
constexpr Field kFields[] = {kNarrowest, kStandard, kWidest};
constexpr Kind kKinds[] = {Kind::kFlat, Kind::kFisheye, Kind::kCubeFace};

constexpr float kHeight = 480;
constexpr float kWidth = 640;
// Window points survive the trip to within this many pixels (they are floats).
constexpr double kPixelTolerance = 2e-3;

void SetField(TProjector& p, Field field) {
  switch (field) {
    case kNarrowest:
      p.SetFieldOfView(1e-12, 1e-12, true);
      break;
    case kStandard:
      p.SetFieldOfView(-1, -1, true);
      break;
    case kWidest: {
      double w = 0.0;
      double h = 0.0;
      p.GetLargestFOV(w, h, true);
      p.SetFieldOfView(w, h, true);
      break;
    }
  }
}

// The smallest pixels per radian of the projection near the view: angle errors are
// pixel errors over it.
double SmallestScale(TProjector& p, Kind kind) {
  if (kind == Kind::kCubeFace) return std::min(kHeight, kWidth) / 2.0;
  return 0.5 * p.GetPixelsPerRadian();
}

// Directions around the gaze of `system`, out to `reach` radians, and the sphere at large.
std::vector<TCartesian> DirectionsToTry(TProjector& p, CoordinateSystemEnum system, double reach) {
  std::vector<TCartesian> out = SphereDirections(240);
  TCartesian gaze;
  p.GetGazeVector(system, gaze);
  TCartesian side;
  gaze.GetPerpendicularVector(side);
  out.push_back(gaze);
  for (double fraction : {0.05, 0.3, 0.6, 0.95}) {
    for (int k = 0; k < 8; ++k) {
      TCartesian axis;
      axis.MatrixTimesVector(TMatrix(gaze, k * kPi / 4), side);
      TCartesian v;
      v.MatrixTimesVector(TMatrix(axis, fraction * reach), gaze);
      out.push_back(v);
    }
  }
  return out;
}

struct Errors {
  double pixels = 0.0;      // window -> sky -> window
  double angleRatio = 0.0;  // sky -> window -> sky, over its tolerance
  int windowPoints = 0;
  int directions = 0;
};

Errors RoundTrips(TProjector& p, Kind kind, CoordinateSystemEnum system) {
  Errors errors;
  for (int i = 0; i <= 16; ++i) {
    for (int j = 0; j <= 16; ++j) {
      FPoint const where(kHeight * i / 16.0f, kWidth * j / 16.0f);
      if (!p.WindowOnSphere(where)) continue;
      TCartesian v;
      if (!p.Window2CoordSphere(system, where, v)) {
        errors.pixels = 1e9;  // on the sphere but refused
        continue;
      }
      FPoint back;
      p.CoordSphere2Window(system, v, back);
      errors.pixels = std::max(errors.pixels, std::hypot(double(back.v) - where.v, double(back.h) - where.h));
      ++errors.windowPoints;
    }
  }
  double width = 0.0;
  double height = 0.0;
  p.GetFieldOfView(width, height, true);
  double const tolerance = 4.0 * kPixelTolerance / SmallestScale(p, kind) + 1e-15;
  FPoint centre;
  p.GetGeometryCentre(centre);
  for (auto const& v : DirectionsToTry(p, system, 0.5 * std::max(width, height))) {
    FPoint where;
    if (!p.CoordSphere2Window(system, v, where)) continue;
    // Directions drawn near the view (twice its size around it).
    if (std::fabs(where.v - kHeight / 2) > kHeight || std::fabs(where.h - kWidth / 2) > kWidth) continue;
    TCartesian back;
    if (!p.Window2CoordSphere(system, where, back)) {
      errors.angleRatio = 1e9;  // visible but its window point refused
      continue;
    }
    errors.angleRatio = std::max(errors.angleRatio, SeparationAngle(back, v) / tolerance);
    ++errors.directions;
  }
  return errors;
}

}  // namespace

TEST(ProjectionRoundTrip, EveryViewMapsDirectionsAndWindowPointsBothWays) {
  ZoomOutAllowed guard;
  struct Gaze {
    double theta, phi;
    char const* name;
  };
  Gaze const gazes[] = {{0.0, 0.3, "horizon"}, {kHalfPi, 1.0, "zenith"}, {-kHalfPi, 2.0, "nadir"}, {0.7, 4.0, "0.7"}};
  int configuration = 0;
  for (Kind kind : kKinds) {
    for (SInt32 orientation : kOrientations) {
      for (SInt32 flip : kFlips) {
        for (Field field : kFields) {
          for (auto const& gaze : gazes) {
            SkyView view(kind, FPoint(kHeight, kWidth), 2455000.5, gaze.theta, gaze.phi);
            view.localizer->SetOrientation(orientation);
            TProjector& p = *view.projector;
            p.SetGazePolar(kOrientationCoordinates, TPolar(gaze.phi, gaze.theta, 1.0), false);
            p.SetFlip(flip);
            SetField(p, field);
            CoordinateSystemEnum const system = kSystems[configuration++ % 6];
            Errors const e = RoundTrips(p, kind, system);
            std::ostringstream what;
            what << KindName(kind) << " orientation " << orientation << " flip " << flip << " field " << field
                 << " gaze " << gaze.name << " system " << system;
            EXPECT_LT(e.pixels, kPixelTolerance) << what.str();
            EXPECT_LT(e.angleRatio, 1.0) << what.str();
            EXPECT_GT(e.windowPoints, 0) << what.str();
            EXPECT_GT(e.directions, 0) << what.str();
          }
        }
      }
    }
  }
}

// Looking straight at a pole of any frame, the pole is drawn in the middle of the view and
// its neighbourhood maps both ways.
TEST(ProjectionRoundTrip, ThePolesOfEveryFrame) {
  ZoomOutAllowed guard;
  for (Kind kind : kKinds) {
    for (SInt32 orientation : kOrientations) {
      for (CoordinateSystemEnum system : kSystems) {
        for (double z : {1.0, -1.0}) {
          for (Field field : kFields) {
            SkyView view(kind, FPoint(kHeight, kWidth), 2460000.5);
            view.localizer->SetOrientation(orientation);
            TProjector& p = *view.projector;
            SetField(p, field);
            p.SetGazeVector(system, TCartesian(0, 0, z), false);
            std::ostringstream what;
            what << KindName(kind) << " orientation " << orientation << " system " << system << " pole " << z
                 << " field " << field;
            TCartesian seen;
            ASSERT_TRUE(p.Window2CoordSphere(system, FPoint(kHeight / 2, kWidth / 2), seen)) << what.str();
            ExpectDirectionNear(seen, TCartesian(0, 0, z),
                                Radians(4.0 * kPixelTolerance / SmallestScale(p, kind) + 1e-12))
                << what.str();
            Errors const e = RoundTrips(p, kind, system);
            EXPECT_LT(e.pixels, kPixelTolerance) << what.str();
            EXPECT_LT(e.angleRatio, 1.0) << what.str();
          }
        }
      }
    }
  }
}

// The local frame's zenith and nadir themselves, wherever the view looks.
TEST(ProjectionRoundTrip, ThroughTheZenithAndTheNadir) {
  ZoomOutAllowed guard;
  for (Kind kind : kKinds) {
    for (double theta : {kHalfPi, kHalfPi - 1e-7, 1.2, 0.0, -1.2, -kHalfPi}) {
      SkyView view(kind, FPoint(kHeight, kWidth), 2451545.0, theta, 0.8);
      TProjector& p = *view.projector;
      SetField(p, kWidest);
      for (TCartesian const& v : {TCartesian(0, 0, 1), TCartesian(0, 0, -1), TCartesian(1e-9, 0, 1),
                                  TCartesian(0, -1e-9, -1)}) {
        TCartesian unit = v;
        unit.Normalize();
        FPoint where;
        if (!p.CoordSphere2Window(kLocalCoordinates, unit, where)) continue;
        TCartesian back;
        ASSERT_TRUE(p.Window2CoordSphere(kLocalCoordinates, where, back)) << KindName(kind) << " " << theta;
        ExpectDirectionNear(back, unit, Radians(4.0 * kPixelTolerance / SmallestScale(p, kind)))
            << KindName(kind) << " " << theta;
      }
    }
  }
}
