#pragma once
// Shared by the buttons' tests: a listener that notes every message, pane records and layout
// streams, clicks played through a scripted clock and mouse, and a data folder of the test's
// own holding the committed button pictures.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "framework/LCarbonApp.h"
#include "framework/LScriptedTracking.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/ScopedFolders.h"

class LControl;
class TFastHandleStream;

namespace buttonstest {

struct Heard {
  SInt32 message;
  SInt32 value;
  LPane* pane;
  bool operator==(const Heard&) const = default;
};

class Listener : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  // The messages of one number, in order.
  std::vector<Heard> Of(SInt32 message) const;
  std::vector<Heard> heard;
};

// A visible, enabled pane of the size at (left, top) of its port.
SPaneInfo PaneInfo(SInt16 width, SInt16 height, SInt32 left = 0, SInt32 top = 0, SInt32 userCon = 0);

// A layout record in a stream, read back from its start.
class Record {
 public:
  Record();
  ~Record();
  Record& Pane(const SPaneInfo& info);
  Record& Control(SInt32 valueMessage, SInt32 value, SInt32 minValue, SInt32 maxValue);
  Record& Int32(SInt32 value);
  Record& Int16(SInt16 value);
  Record& Bool(bool value);
  Record& Text(const std::string& text);
  LStream* Stream();  // rewound

 private:
  std::unique_ptr<TFastHandleStream> fStream;
};

// Presses the control and holds the mouse as the script says, then releases it (ClickSelf,
// through the control's own tracking).
void Click(LControl& control, std::vector<LScriptedTracking::Hold> holds);
// A plain click over the control's frame.
void Click(LControl& control);

constexpr Point kInside{5, 5};
constexpr Point kOutside{5, 500};

// The button pictures of data/interface in a data folder of the test's own.
class PicturesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
};

// The pictures, and a window with an OpenGL view of 200 x 60 pixels drawn off screen.
class DrawingFixture : public PicturesFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Draws the view now; false when OpenGL is not available.
  bool DrawNow();
  struct RGB {
    int r, g, b;
  };
  // View pixels from the top left.
  RGB PixelAt(int x, int y) const;
  // The columns of row y whose pixel differs from the clear colour (black).
  int LitColumnsInRow(int y) const;
  int RightmostLitColumn(int y) const;

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;
  int fWidth = 200, fHeight = 60;
};

}  // namespace buttonstest
