#pragma once
// The field-of-view indicators in a sky view: the scene tests' window with the indicator
// handler registered (its file in a scratch preferences folder), a scene aimed at a J2000
// direction with a known field, and readers of the drawn pixels.

#include <memory>

#include "foundation/geometry/TCartesian.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScopedFolders.h"

class TTelradLH;
class TTelradLayer;

namespace scenetest {

// The colour the tests give an indicator.
constexpr RGBColor kRed = {65535, 0, 0};

class IndicatorScene : public SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers the indicator handler (and whatever the test registered before), makes the
  // situation and a 400 x 300 scene, aimed at the J2000 direction with the field across
  // the width (degrees).
  void Show(const TCartesian& gaze, double fieldDegrees);
  void Aim(const TCartesian& gaze, double fieldDegrees);
  double PixelsPerRadian() const;
  // The centroid of the pixels that pass the test within the box around (x, y), pane pixels
  // (x right, y down); false when none passes.
  template <class Test>
  bool Centroid(int x0, int y0, int half, Test test, double& x, double& y) {
    double n = 0, sx = 0, sy = 0;
    for (int yy = y0 - half; yy <= y0 + half; ++yy)
      for (int xx = x0 - half; xx <= x0 + half; ++xx)
        if (xx >= 0 && yy >= 0 && xx < 400 && yy < 300 && test(PixelAt(fScene, xx, yy))) {
          n += 1;
          sx += xx + 0.5;
          sy += yy + 0.5;
        }
    if (n == 0) return false;
    x = sx / n;
    y = sy / n;
    return true;
  }
  // Whether a pixel within `radius` of (x, y) is red (the indicators' colour in these tests).
  bool RedNear(double x, double y, int radius = 1);
  static bool IsRed(const TOpenGLColour& c) { return c.red > 0.5f && c.green < 0.3f && c.blue < 0.3f; }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  TTelradLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TTelradLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
};

TCartesian J2000Direction(double raDegrees, double decDegrees);

}  // namespace scenetest
