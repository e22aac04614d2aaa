#pragma once
// Shared by the alert and panel tests: a resources folder of the test's own holding the
// toolkit's layouts, the application's event handlers, and answers given once a dialog is
// up by posting keys, text and clicks to the event queue.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"
#include "framework/LCarbonApp.h"
#include "render/LWindow.h"

namespace uitest {

constexpr SInt16 kButtons = 9000;  // the test's string list of button texts: &Replace, Keep &Both, Skip

// Called with each alert, sheet or panel once it is up.
extern std::function<void(LWindow*)> gOnShown;

void PushKey(SDL_Keycode sym, SDL_Scancode scancode);
void PushText(const char* utf8);
// A click at the centre of a pane of a dialog; the count of the click (2: the second of a
// double click).
void PushClickOn(LWindow* dialog, PaneIDT id, int clicks = 1);
std::string Text(LPane* pane);

class AlertsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<testsupport::ScratchFolder> fScratch;  // unique, so that parallel runs never share it
  std::filesystem::path fFolder;
  std::unique_ptr<LCarbonApp> fApp;
};

}  // namespace uitest
