#pragma once
// The graph pane of a sky window over the built data folder's planets: a user's situation at
// Greenwich, its scene, and a graph view 400 x 200 pixels bound to the scene (which charts
// the Sun and then the Moon), drawn off screen and read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphView.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "tests/support/render/ViewReadBack.h"

namespace graphviewtest {

// 2025 December 20, 0:00 UT: the Sun low over Greenwich by day, far below at night.
constexpr double kDecember20 = 2461029.5;
constexpr int kWidth = 400, kHeight = 200;

struct RGB {
  int r, g, b;
};

class GraphView : public scenetest::SelectionSky {
 protected:
  void SetUp() override {
    SelectionSky::SetUp();
    if (IsSkipped()) return;
    fUser = ObserverAt(51.4779, 0.0, kDecember20);
    fScene = NewScene(fUser, 200, 100);
    fView = new TGraphView;
    fView->PutInside(fWindow.get());
    fView->PlaceInSuperImageAt(0, 0, false);
    fView->ResizeFrameTo(kWidth, kHeight, false);
    fView->Show();
    fView->SetScene(fScene);
    fEngine = fView->GetEngine();
  }
  void TearDown() override {
    if (fView != nullptr) fView->SetScene(nullptr);
    SelectionSky::TearDown();
  }
  double Julian() const { return fUser->GetTime()->GetJulianDate(); }
  // The preferences of a plain plot: no fill, no sky, no labels, no size bands.
  void PlainPlot() {
    TConjunctionPrefs& prefs = fView->GetPrefs();
    prefs.fFillUnderMaxima = false;
    prefs.fShowDaylight = false;
    prefs.fShowLabels = false;
    prefs.fShowSizes = false;
    fEngine->PrefsChanged();
  }
  bool Draw() { return testsupport::DrawViewAndReadBack(fView, kWidth, kHeight, fPixels, {}, 2); }
  RGB PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {-1, -1, -1};
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return {fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }
  static bool IsRed(RGB c) { return c.r > 200 && c.g < 60 && c.b < 60; }
  static bool IsGreen(RGB c) { return c.g > 200 && c.r < 60 && c.b < 60; }
  // The dashed lines of the time ticks, drawn over the curves.
  static bool IsTick(RGB c) { return c.r > 100 && c.r < 135 && c.g > 120 && c.g < 150 && c.b > 75 && c.b < 105; }
  // Columns where a curve can be seen: away from the central time's line and the ticks.
  bool IsClearColumn(int x) const { return std::abs(x - kWidth / 2) > 3 && !AnyInColumn(x, IsTick); }
  // Records without occultations (the Moon is hidden by the Earth below the horizon).
  void ClearOccultations() {
    for (long k = 0; k < fEngine->GetRecordCount(); ++k)
      for (bool& flag : fEngine->GetValueRecord(k)->fOcculted) flag = false;
  }
  // Whether a pixel of the colour lies in the column within `slack` rows of y.
  template <typename Test>
  bool Near(int x, float y, Test test, int slack = 2) const {
    for (int row = int(y) - slack; row <= int(y) + slack; ++row)
      if (test(PixelAt(x, row))) return true;
    return false;
  }
  template <typename Test>
  bool AnyInColumn(int x, Test test) const {
    for (int row = int(fView->GetPlotRect().top); row < kHeight; ++row)
      if (test(PixelAt(x, row))) return true;
    return false;
  }

  TSituation* fUser = nullptr;
  TScene* fScene = nullptr;
  TGraphView* fView = nullptr;  // the window's
  TGraphingEngine* fEngine = nullptr;
  std::vector<unsigned char> fPixels;
};

}  // namespace graphviewtest
