#pragma once
// Shared by the text panes' tests: a resources folder of the test's own (layouts and menus it
// writes), the class library's and the toolkit's classes registered, an application, and a
// window built from a layout with an OpenGL view (id 100) that can be drawn off screen and
// read back. Alert sounds are counted, not played.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/LCarbonApp.h"
#include "render/LWindow.h"
#include "tests/support/ScratchFolder.h"

class TOpenGLView;

namespace texttest {

class TextFixture : public ::testing::Test {
 public:
  struct RGB {
    int r, g, b;
  };

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes resources/<folder>/<id>.txt of the test's folder.
  void WriteResource(const std::string& folder, int id, const std::string& text);
  // Builds the window of the layout; its OpenGL view must have the id 100.
  LWindow* MakeWindow(int layoutID);
  // A key press through the target chain.
  bool Key(UInt8 character, UInt16 modifiers = 0);
  // Draws the window's OpenGL view now; false when OpenGL is not available.
  bool DrawNow();
  // A pixel of the last drawing (view pixels from the top-left), 0..255 each.
  RGB PixelAt(int x, int y) const;

  static int sBeeps;

  std::unique_ptr<testsupport::ScratchFolder> fScratch;
  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;  // RGBA rows, top first
  int fWidth = 0, fHeight = 0;
};

}  // namespace texttest
