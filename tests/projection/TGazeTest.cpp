/*
 * Checks how a gaze limits and stores its two angles, when it tells listeners about a change, and
 * how it builds the rotation onto the gaze sphere. The tests use a small subclass whose geocentre
 * angles are its own stored gaze, so the matrix depends on nothing but the constructor arguments.
 * The matrix is stale after construction and is built when it is first asked for.
 */
#include "projection/TGaze.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "projection/ProjectionMessages.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

// A gaze whose rotation is built straight from its own angles.
class PlainGaze : public TGaze {
 public:
  PlainGaze(double theta, double phi) : TGaze(theta, phi) {}
  void GetGeoCentreThetaPhiRaw(double& theta, double& phi) override {
    theta = fGaze.theta;
    phi = fGaze.phi;
  }
};

}  // namespace

TEST(Gaze, ConstructionClampsTheLatitudeAndReducesTheLongitude) {
  // The latitude 2.0 exceeds a quarter turn, about 1.571, and is cut to it; the longitude of minus
  // a quarter turn gains a full turn.
  PlainGaze gaze(2.0, -kHalfPi);
  EXPECT_DOUBLE_EQ(gaze.GetGazeThetaRaw(), kHalfPi);
  EXPECT_DOUBLE_EQ(gaze.GetGazePhiRaw(), 3.0 * kHalfPi);
  EXPECT_TRUE(gaze.IsGazeMatrixStale());
}

TEST(Gaze, UnchangedAnglesAreNotAnnouncedAgain) {
  PlainGaze gaze(0.1, 0.2);
  MessageRecorder recorder;
  gaze.AddListener(&recorder);
  gaze.GazeChanged(TPolar(1.0, 0.5, 1.0), false);
  // The angles are the same, so even the request for scrollbars sends nothing.
  gaze.GazeChanged(TPolar(1.0, 0.5, 1.0), true);
  EXPECT_EQ(recorder.Count(msg_GazeChanged), 1);
  EXPECT_EQ(recorder.Count(msg_GazeChangedUpdateScrollbars), 0);
  gaze.GazeChanged(TPolar(1.5, 0.5, 1.0), true);
  EXPECT_EQ(recorder.Count(msg_GazeChanged), 2);
  EXPECT_EQ(recorder.Count(msg_GazeChangedUpdateScrollbars), 1);
  gaze.UpdateScrollbars();
  EXPECT_EQ(recorder.Count(msg_GazeChangedUpdateScrollbars), 2);
}

TEST(Gaze, LookingAtAPoleKeepsTheLongitude) {
  PlainGaze gaze(0.3, 2.5);
  gaze.SetGazeVectorRaw(TCartesian(0, 0, -3), false);
  EXPECT_DOUBLE_EQ(gaze.GetGazeThetaRaw(), -kHalfPi);
  EXPECT_DOUBLE_EQ(gaze.GetGazePhiRaw(), 2.5);
  // So close to the pole x and y say nothing useful about longitude; taken literally they would
  // give seven quarters of half a turn.
  gaze.SetGazeVectorRaw(TCartesian(1e-12, -1e-12, 1), false);
  EXPECT_DOUBLE_EQ(gaze.GetGazeThetaRaw(), kHalfPi);
  EXPECT_DOUBLE_EQ(gaze.GetGazePhiRaw(), 2.5);
  gaze.SetGazeVectorRaw(TCartesian(0, -2, 0), false);
  EXPECT_NEAR(gaze.GetGazePhiRaw(), 3.0 * kHalfPi, 1e-15);
  EXPECT_NEAR(gaze.GetGazeThetaRaw(), 0.0, 1e-15);
}

TEST(Gaze, RotationAtTheOriginOfTheFrame) {
  PlainGaze gaze(0.0, 0.0);
  TMatrix m;
  gaze.GetRotationMatrixFloat(m);
  EXPECT_FALSE(gaze.IsGazeMatrixStale());
  // Row by row: the last row takes +x, the gaze, onto z.
  double const expected[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
  double const actual[9] = {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-16) << i;
}

// The gaze sphere: the gaze is +z, +x points down the view (towards lower latitude), +y to
// the left (towards increasing longitude).
TEST(Gaze, TheRotationTurnsTheGazeOntoZ) {
  for (double theta : {-kHalfPi, -1.0, 0.0, 0.4, kHalfPi - 1e-9, kHalfPi}) {
    for (double phi : {0.0, 1.0, 3.5, 6.0}) {
      PlainGaze gaze(theta, phi);
      TMatrix m;
      gaze.GetRotationMatrixFloat(m);
      TCartesian g;
      gaze.GetGazeVectorRaw(g);
      TCartesian z;
      z.MatrixTimesVector(m, g);
      EXPECT_NEAR(z.z, 1.0, 1e-15);
      // The strict test admits only latitudes 0.0 and 0.4, well away from the poles, where a step
      // in longitude shrinks.
      if (std::fabs(theta) < 1.0) {
        TCartesian below(TPolar(phi, theta - 0.01, 1.0));
        below.MatrixTimesVector(m, below);
        EXPECT_GT(below.x, 0.009);
        EXPECT_NEAR(below.y, 0.0, 1e-12);
        TCartesian left(TPolar(phi + 0.01, theta, 1.0));
        left.MatrixTimesVector(m, left);
        EXPECT_GT(left.y, 0.0);
      }
    }
  }
}
