// The end-to-end sky (tests/endtoend) carried through to drawn pixels: the body's place
// from the time, the bodies, the location, the frames and the projector of a sky window,
// drawn there by the drawer into an off-screen pane, found again in the pixels read back,
// and compared with where PyEphem's direction projects.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestFixture.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/Checks.h"
#include "tests/support/view/SkyReference.h"
#include "tests/support/view/SkyWindow.h"

using namespace testsupport;
using rendertest::OpenDrawingPane;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kFieldDegrees = 10.0;

// The centre of the red pixels (pane coordinates, pixel centres at half units).
FPoint RedCentre(const rendertest::Pixels& pixels) {
  double sum = 0.0, v = 0.0, h = 0.0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) {
      const double red = pixels.At(x, y).r;
      sum += red;
      v += red * (y + 0.5);
      h += red * (x + 0.5);
    }
  return sum > 0.0 ? FPoint(float(v / sum), float(h / sum)) : FPoint(-1.0f, -1.0f);
}

}  // namespace

TEST(SkyEndToEndDrawing, JupiterIsDrawnWherePyEphemPutsIt) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  std::vector<SkyCase> cases = LoadSkyReference();
  const SkyCase* jupiter = nullptr;
  for (const SkyCase& c : cases)
    if (c.body == "Jupiter") jupiter = &c;
  ASSERT_NE(jupiter, nullptr);

  // Aimed a little away, so that the body is drawn off the centre.
  SkyWindow window(jupiter->place, kWidth, kHeight, kFieldDegrees);
  window.AtUT(jupiter->julianDateUT)
      .Aim(jupiter->altitude + Degrees(1.0).radians, jupiter->azimuth + Degrees(2.0).radians);
  const FPoint where = PixelOfCase(window, *jupiter);
  const FPoint reference = window.PixelOfLocal(jupiter->altitude, jupiter->azimuth);

  auto pane = OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer& drawer = *pane->drawer;
  drawer.StateSet(TOpenGLDrawer::kOpaque);
  drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  glDisable(GL_LINE_SMOOTH);
  // A three-pixel dot: a line three pixels wide and three long, centred on the place.
  drawer.LineTo(FPoint(where.v, where.h - 1.5f), FPoint(where.v, where.h + 1.5f), TOpenGLColour(1, 0, 0, 1), 3.0f, 0);
  const rendertest::Pixels pixels(kWidth, kHeight);

  // The dot's pixels are whole pixels: their centre is within one pixel of the place.
  const FPoint drawn = RedCentre(pixels);
  ExpectPointNear(drawn, where, Pixels(1)) << "the dot is drawn where the projector puts it";
  ExpectPointNear(drawn, reference, Pixels(1)) << jupiter->What();
}
