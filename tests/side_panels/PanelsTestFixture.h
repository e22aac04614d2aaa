#pragma once
// Shared by the side panels' tests: a resources folder of the test's own holding a strip
// layout (a tab strip 'TabP' 225 x 400 with its panels' view 'Mult' 200 x 400, both sliding
// 30 pixels a step) and panel layouts, the panel classes registered, a window without the
// window system to put the strip in, preferences the test sets, and a listener that notes
// every message the strip sends with the strip's width at that moment.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/system/LListener.h"
#include "framework/LScriptedTracking.h"
#include "render/LPane.h"
#include "tests/support/ScratchFolder.h"
#include "side_panels/TPanelServices.h"

class LWindow;
class TSceneTabs;
class TVerticalTabButton;

namespace panelstest {

// Layouts of the test's resources folder.
constexpr SInt16 kStripLayout = 500;
constexpr SInt16 kPanelLayout = 510;       // a TPanel 200 x 400, bound on all sides
constexpr SInt16 kWidePanelLayout = 511;   // a TPanel 260 x 400
constexpr SInt16 kNotAPanelLayout = 512;   // a plain view
constexpr SInt16 kBrokenLayout = 513;      // names a class nobody registered
constexpr SInt16 kMissingLayout = 599;     // not there

class ScriptedPanelServices : public TPanelServices {
 public:
  bool AnimateUserInterface() override { return animate; }
  bool UniformPanelWidth() override { return uniform; }
  bool animate = false;
  bool uniform = false;
};

struct Heard {
  SInt32 message;
  SInt32 value;
  LPane* pane;
  SInt16 delta;       // of a slide message (3333), else 0
  SInt16 stripWidth;  // the strip's frame width as the message went out
};

class Recorder : public LListener {
 public:
  explicit Recorder(LPane* strip = nullptr) : fStrip(strip) {}
  void ListenToMessage(const TMessage* message) override;
  std::vector<SInt32> Messages() const;
  std::vector<Heard> Of(SInt32 message) const;
  std::vector<Heard> heard;

 private:
  LPane* fStrip;
};

class PanelsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A strip from the strip layout inside the window.
  TSceneTabs* MakeStrip();
  // Adds n tabs titled "A", "B", … through AddTabButton, each for a panel of the width.
  void AddTabs(TSceneTabs* strip, int n, UInt16 panelWidth = 200);
  // A click on the button: pressed, the mouse held over the points in turn, released.
  static void Click(TVerticalTabButton* button, std::vector<LScriptedTracking::Hold> holds = {});
  // A press on the strip's grip, dragged through the points (port coordinates).
  static void DragGrip(TSceneTabs* strip, std::vector<Point> through);

  std::unique_ptr<testsupport::ScratchFolder> fScratch;
  LWindow* fWindow = nullptr;
  ScriptedPanelServices fServices;
};

}  // namespace panelstest
