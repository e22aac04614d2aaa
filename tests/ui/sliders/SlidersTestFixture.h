#pragma once
// Shared by the tests of the sliders, the colour swatch and the clusters: a window of its own
// (no window system) holding the panes, the interface images read from the source tree, a
// listener that notes every broadcast it hears, and drags scripted as mouse events that the
// mouse-tracking call receives one per step. Drawing tests put the panes in an OpenGL view
// drawn off screen and read its pixels back.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LCarbonApp.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ui/ScriptedMouse.h"

class LEditText;

namespace slidertest {

// What a broadcast said, and what its sender showed at that moment.
struct Heard {
  SInt32 message;
  TMessage::ValueT value;
  LPane* pane;
  bool tracking;  // the slider's tracking flag (sliders only)
  double left, right;
};

class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  std::vector<Heard> fHeard;
};

class SlidersFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A text field whose value message is its pane id, in the window at (h, v).
  LEditText* Field(PaneIDT id, SInt16 h, SInt16 v);
  // A press at a local point of the pane, drags through the points, and the release at the
  // last one (at the press when there are none); each drag step is one tracking step.
  void Drag(LPane* pane, Point from, const std::vector<Point>& through);
  // Replaces the field's whole text as typing does (the field broadcasts).
  static void Type(LEditText* field, const char* text);

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  testsupport::ScriptedMouse fMouse;
  TOstrelOSHooks* fSavedHooks = nullptr;
  Recorder fRecorder;
  std::unique_ptr<testsupport::ScopedEnv> fDataFolder;  // CORVANTIS_DATA: InterfaceDataFolder()
};

// The panes inside an OpenGL view of 320 x 200 pixels, for drawing.
class DrawingFixture : public SlidersFixture {
 protected:
  void SetUp() override;
  // Draws the view now; false when OpenGL is not available.
  bool DrawNow();
  struct RGB {
    int r, g, b;
  };
  RGB PixelAt(int x, int y) const;  // view pixels from the top-left, 0..255 each

  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;
  int fWidth = 320, fHeight = 200;
};

SPaneInfo PaneAt(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height);

// A data folder whose "Interface" holds the pictures of data/interface, made once for the
// test program.
std::string InterfaceDataFolder();

}  // namespace slidertest
