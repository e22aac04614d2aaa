// The application's host of the selections opens web and mail addresses, refuses every other
// kind and anything that would run a program with an alert, and opens a file only after the
// user agrees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TAppSelectionSceneHost.h"
#include "app/TXApplication.h"
#include "foundation/strings/LString.h"
#include "framework/LControl.h"
#include "internet/UNetscape.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

std::vector<std::string> gOpened;
bool RecordOpening(const std::string& address) {
  gOpened.push_back(address);
  return true;
}

void Press(LWindow* dialog, PaneIDT button) {
  if (auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(button))) control->SimulateHotSpotClick(1);
}

TEST(AppSelectionSceneHost, OpensWebAndMailAtOnceAndAFileOnlyWhenTheUserAgrees) {
  TXApplication::RegisterClasses();  // the question's dialog is made from its layout
  gOpened.clear();
  UNetscape::SetBrowserOpener(&RecordOpening);
  gInternetConnection = new UNetscape;
  TAppSelectionSceneHost::Install();
  TAppSelectionSceneHost host;
  EXPECT_TRUE(host.OpenURL(LStr255("https://example.org/sky?o=M31")));
  EXPECT_TRUE(host.OpenURL(LStr255("mailto:observer@example.org")));
  // Each refusal is told in an alert of its own.
  static int alerts = 0;
  UModalDialogs::SetShownProc([](LWindow* dialog) {
    ++alerts;
    Press(dialog, 900);
  });
  EXPECT_FALSE(host.OpenURL(LStr255("javascript:alert(1)")));
  EXPECT_FALSE(host.OpenURL(LStr255("file:///tmp/launcher.desktop")));
  EXPECT_FALSE(host.OpenURL(LStr255("/usr/bin/xterm")));
  EXPECT_EQ(alerts, 3);
  UModalDialogs::SetShownProc([](LWindow* dialog) { Press(dialog, 901); });
  EXPECT_FALSE(host.OpenURL(LStr255("file:///tmp/corvantis-chart-that-is-not-there.pdf")));
  UModalDialogs::SetShownProc([](LWindow* dialog) { Press(dialog, 900); });
  EXPECT_TRUE(host.OpenURL(LStr255("file:///tmp/corvantis-chart-that-is-not-there.pdf")));
  UModalDialogs::SetShownProc(nullptr);
  UNetscape::SetBrowserOpener(nullptr);
  delete gInternetConnection;
  gInternetConnection = nullptr;
  EXPECT_EQ(gOpened, (std::vector<std::string>{"https://example.org/sky?o=M31", "mailto:observer@example.org",
                                               "file:///tmp/corvantis-chart-that-is-not-there.pdf"}));
}

}  // namespace
