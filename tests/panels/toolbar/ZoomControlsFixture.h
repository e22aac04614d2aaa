#pragma once
// The zoom controls' tests: the toolbar tests' sky (400 x 300 pixels, an Earth place at J2000)
// drawn by a scene that notes the drawing method of every frame it draws, an edition whose
// largest elevation the test sets, and the controls put in the window beside the sky. Presses
// of the buttons run on a scripted clock (LScriptedTracking), so a press of seconds takes none.

#include <memory>
#include <vector>

#include "framework/LControl.h"
#include "framework/LScriptedTracking.h"
#include "scene/TScene.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

class TElevationIcon;
class TFOVDisplay;
class TZoomIcon;
class TZoomSlider;

namespace zoomtest {

class CountingScene : public TScene {
 public:
  CountingScene(TSituation* situation, SInt16 width, SInt16 height);
  void Draw(RgnHandle region) override;
  std::vector<int> fDraws;  // the drawing method (1 full, 2 fast) of each frame drawn
};

class Edition : public scenetest::TestEdition {
 public:
  double GetMaxElevation() const override { return fMaxElevation; }
  double fMaxElevation = 4.730264840843531e19;  // metres
};

class ZoomControlsTest : public toolbartest::ToolbarTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Icons at the window's right, beside the sky: pane id, user constant 1 for zoom in or rise.
  TZoomIcon* NewZoomIcon(bool zoomIn);
  TElevationIcon* NewElevationIcon(bool up);
  // The field-of-view display 'fovD' in the window, bound to the sky.
  TFOVDisplay* NewFOVDisplay();
  // The slider 'slFO' (maximum 1000, unbounded) below the sky, bound to it.
  TZoomSlider* NewSlider();

  // The middle of the pane, port coordinates; a port point off every pane.
  static Point Inside(LPane* pane);
  static Point Outside() { return Point{580, 780}; }
  // A press of the control scripted as holds (the mouse rests at a port point for some
  // ticks), released where the last hold ends.
  static void Press(LControl* control, std::vector<LScriptedTracking::Hold> holds);
  static void Press(LControl* control, UInt32 ticks) { Press(control, {{Inside(control), ticks}}); }

  // The view's field of view, radians (horizontal, vertical).
  double FieldH() const;
  double FieldV() const;
  double Elevation() const;
  void SetElevation(double metres);
  SInt32 UndoCount() const;
  void Undo();

  Edition* fEdition = nullptr;         // owned by the product registry
  CountingScene* fCounting = nullptr;  // fScene, owned by the window
};

}  // namespace zoomtest
