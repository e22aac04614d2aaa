#pragma once
// Shared by the tests of the conversion commands and their progress window: the program's
// resources (layout 3071, string list 10053), the class library's classes and event
// handlers, windows made without the window system, the alerts caught, and clicks posted
// to the event queue as a user would make them.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/LCarbonApp.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

class LPane;
class LStr255;

namespace conversion_test {

struct Alert {
  int kind;  // 0 stop, 1 note
  std::string message;
  std::string explanation;
};

// The alerts shown since the fixture was set up.
extern std::vector<Alert> gAlerts;

// A click at the centre of the pane, posted to the event queue.
void PushClickOn(LPane* pane);
std::string TextOf(LStr255 const& text);
std::string PaneText(LPane* pane);

class ConversionWindowFixture : public ::testing::Test {
 protected:
  ConversionWindowFixture();
  void SetUp() override;
  void TearDown() override;

  testsupport::ScratchFolder fFolder;
  testsupport::ScopedEnv fCache;  // the program's temporary folder inside the scratch folder
  std::unique_ptr<LCarbonApp> fApp;
};

}  // namespace conversion_test
