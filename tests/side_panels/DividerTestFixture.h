#pragma once
// Shared by the tests of the divider and the picture view: a window of its own (no window
// system), drags scripted as mouse events that the mouse-tracking call takes one per step,
// a listener that notes every broadcast, and a data folder whose interface folder holds the
// toolkit's pictures. Drawing tests put the panes in an OpenGL view drawn off screen and read
// its pixels back.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LCarbonApp.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace dividertest {

struct Heard {
  SInt32 message;
  TMessage::ValueT value;
  LPane* pane;
};

class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  std::vector<Heard> fHeard;
};

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A press at a local point of the pane, drags through the points (local coordinates of the
  // pane at the press), and the release at the last one; each point is one tracking step.
  void Drag(LPane* pane, Point from, const std::vector<Point>& through);

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  testsupport::ScriptedMouse fMouse;
  TOstrelOSHooks* fSavedHooks = nullptr;
  Recorder fRecorder;
  std::unique_ptr<testsupport::ScopedEnv> fDataFolder;  // CORVANTIS_DATA
};

SPaneInfo PaneAt(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height);

// A data folder whose "Interface" holds the pictures of data/interface, made once for the
// test program.
std::string InterfaceDataFolder();

}  // namespace dividertest
