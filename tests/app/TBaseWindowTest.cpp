// The program's document windows over a display table of the test's own: the screen states
// 8100 to 8104 with the toggle and the cycle, the menu bar, the untitled names that never
// clash, the scale factor of a display's density, the view-size lock and the window's
// binding to the document being made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TBaseWindow.h"
#include "app/TSkyWindow.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/TLHList.h"
#include "foundation/files/LStream.h"
#include "platform/ScreenDriver.h"
#include "render/LCommander.h"
#include "render/TOstrelGDI.h"

namespace {

// A display table that a test can rewrite replaces the real screens, so placement, display counts
// and densities do not depend on the computer. The fixture installs it and then makes a window at
// a known windowed place; the tests send commands or states and read back the state, the content
// rectangle, the marks and the menu bar. The installed driver and the menu bar are shared by the
// whole program, so they are put back after each test. The last test sets up a layer registry, a
// situation and a document of its own.
class TableScreenDriver : public ScreenDriver {
 public:
  // Returns a copy of the table as it is now: a change made in mid-test shows at the next read,
  // not in a list already handed out.
  std::vector<DisplayInfo> ReadDisplays() override { return fDisplays; }
  std::vector<DisplayInfo> fDisplays;
};

// A density left at 0 stands for a display that reports none.
DisplayInfo Display(int index, SInt32 x, SInt32 y, SInt32 width, SInt32 height, float hDPI = 0.0f,
                    float vDPI = 0.0f) {
  DisplayInfo display;
  display.displayIndex = index;
  display.x = x;
  display.y = y;
  display.width = width;
  display.height = height;
  display.horizontalDPI = hDPI;
  display.verticalDPI = vDPI;
  return display;
}

// The qualified call goes past TBaseWindow's own GetDescriptor, which leaves out the "Corvantis -
// " prefix, so names are compared in full. Byte 0 of a Str255 is the length and the text starts at
// byte 1.
std::string Title(LWindow& window) {
  Str255 title;
  window.LWindow::GetDescriptor(title);
  return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenDriver::Install(&fDriver);
    fDriver.fDisplays = {Display(0, 0, 0, 1280, 1024), Display(1, 1280, 0, 1920, 1080)};
    TProduct::SetProduct(nullptr);
    gGDI.ShowMenuBar();
    fWindow = std::make_unique<TBaseWindow>(static_cast<GLContext*>(nullptr));
    // 600 wide and 400 high, well inside the main display, so a return to this place cannot be
    // mistaken for a window that fills a display.
    fWindow->DoSetBounds(Rect{100, 120, 500, 720}, false);
  }
  void TearDown() override {
    // The window goes before the driver and the menu bar are reset, since closing a window can
    // itself change the menu bar.
    fWindow.reset();
    ScreenDriver::Install(nullptr);
    gGDI.ShowMenuBar();
  }
  Rect Content() const {
    Rect bounds;
    fWindow->GetContentRect(bounds);
    return bounds;
  }
  // The screen states are the window's own commands: handled.
  void Obey(CommandT command) { EXPECT_TRUE(fWindow->ObeyCommand(command, nullptr)) << command; }
  UInt16 MarkOf(CommandT command) {
    Boolean enabled = false, usesMark = false;
    // 99 is neither mark, so a command that leaves the mark alone does not pass for noMark.
    UInt16 mark = 99;
    fWindow->FindCommandStatus(command, enabled, usesMark, mark, nullptr);
    return mark;
  }

  TableScreenDriver fDriver;
  std::unique_ptr<TBaseWindow> fWindow;
};

TEST_F(Windows, TheToggleGoesFullScreenWithoutTheMenuBarAndBackToTheWindowedPlace) {
  const Rect windowed = Content();
  EXPECT_EQ(fWindow->GetScreenState(), 8100);
  EXPECT_EQ(MarkOf(8100), checkMark);
  Obey(8101);
  EXPECT_EQ(fWindow->GetScreenState(), 8101);
  EXPECT_FALSE(gGDI.IsMenuBarVisible());
  EXPECT_TRUE(SameRect(Content(), Rect{0, 0, 1024, 1280})) << "the main display";
  EXPECT_EQ(MarkOf(8101), checkMark);
  EXPECT_EQ(MarkOf(8100), noMark);

  // The command of the state the window is already in leads back to 8100 and to the bounds held
  // before full screen. 8102 below toggles the same way but keeps the menu bar.
  Obey(8101);
  EXPECT_EQ(fWindow->GetScreenState(), 8100);
  EXPECT_TRUE(gGDI.IsMenuBarVisible());
  EXPECT_TRUE(SameRect(Content(), windowed)) << "the place it left";

  Obey(8102);
  EXPECT_EQ(fWindow->GetScreenState(), 8102);
  EXPECT_TRUE(gGDI.IsMenuBarVisible());
  Obey(8102);
  EXPECT_EQ(fWindow->GetScreenState(), 8100);
  EXPECT_TRUE(SameRect(Content(), windowed));
}

TEST_F(Windows, TheSecondDisplayStateLaysOutAgainAndNeedsASecondDisplay) {
  fWindow->SetScreenState(8103);
  EXPECT_EQ(fWindow->GetScreenState(), 8103);
  // Rect runs top, left, bottom, right: the second display starts at x = 1280 and is 1920 wide, so
  // its right edge is 3200.
  EXPECT_TRUE(SameRect(Content(), Rect{0, 1280, 1080, 3200}));
  // Moved away, the same state lays it out on the second display again.
  fWindow->DoSetBounds(Rect{10, 10, 200, 200}, false);
  // Unlike the command, SetScreenState does not toggle: asking for the present state again keeps
  // it and redoes the layout.
  fWindow->SetScreenState(8103);
  EXPECT_TRUE(SameRect(Content(), Rect{0, 1280, 1080, 3200}));

  // With one display the state is only recorded.
  fWindow->SetScreenState(8100);
  const Rect windowed = Content();
  // Only the main display is left, so 8103 has nowhere to put the window and its bounds must stay.
  fDriver.fDisplays.resize(1);
  fWindow->SetScreenState(8103);
  EXPECT_EQ(fWindow->GetScreenState(), 8103);
  EXPECT_TRUE(SameRect(Content(), windowed));
}

TEST_F(Windows, TheCycleFollowsTheNumberOfDisplays) {
  // Two displays: 8102, 8101, 8103, then it stays in 8103.
  fWindow->SetScreenState(8102);
  std::vector<SInt32> states;
  for (int i = 0; i < 4; ++i) {
    Obey(8105);
    states.push_back(fWindow->GetScreenState());
  }
  EXPECT_EQ(states, (std::vector<SInt32>{8101, 8103, 8103, 8103}));
  // The mode is kept apart from the state: the cycle ends in state 8103 while the mode reads 8104.
  EXPECT_EQ(fWindow->GetFullScreenMode(), 8104);

  // One display: it alternates between 8101 and 8102.
  fDriver.fDisplays.resize(1);
  fWindow->SetScreenState(8100);
  fWindow->SetScreenState(8102);
  // This round also starts in 8102, so its first step gives 8101 as before; the second step, 8102
  // instead of 8103, is what the missing display changes.
  states.clear();
  for (int i = 0; i < 3; ++i) {
    Obey(8105);
    states.push_back(fWindow->GetScreenState());
  }
  EXPECT_EQ(states, (std::vector<SInt32>{8101, 8102, 8101}));

  // Disabled while windowed, but obeyed there all the same.
  fWindow->SetScreenState(8100);
  // Both flags start true, so a false can only come from the call.
  Boolean enabled = true, usesMark = true;
  UInt16 mark = 0;
  fWindow->FindCommandStatus(8105, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
  Obey(8105);
  EXPECT_EQ(fWindow->GetScreenState(), 8102);
}

TEST_F(Windows, RequestingTheAlternativeStateOnlyChangesWhereTheToggleGoes) {
  // 8104 is never entered as a state here: the window stays in 8100 and only the mode changes.
  fWindow->SetScreenState(8104);
  EXPECT_EQ(fWindow->GetScreenState(), 8100);
  EXPECT_EQ(fWindow->GetFullScreenMode(), 8104);
  // With the mode at 8104, the toggle from 8100 ends in 8100 again.
  Obey(8101);
  EXPECT_EQ(fWindow->GetScreenState(), 8100) << "the toggle now leads to the recorded state";
  fWindow->SetScreenState(8102);
  // Entering 8102 has replaced the recorded 8104: this first 8101 leaves full screen for 8100, and
  // the next one goes to 8102, although the command's own number is 8101.
  Obey(8101);
  EXPECT_EQ(fWindow->GetScreenState(), 8100);
  Obey(8101);
  EXPECT_EQ(fWindow->GetScreenState(), 8102);
}

TEST_F(Windows, ActivationHidesTheMenuBarOnlyInTheFullScreenWithoutIt) {
  fWindow->SetScreenState(8101);
  // The bar is brought back by hand, so that only ActivateSelf can be what hides it again.
  gGDI.ShowMenuBar();
  fWindow->ActivateSelf();
  EXPECT_FALSE(gGDI.IsMenuBarVisible());
  fWindow->SetScreenState(8102);
  fWindow->ActivateSelf();
  EXPECT_TRUE(gGDI.IsMenuBarVisible());
  fWindow->SetScreenState(8101);
  fWindow.reset();
  EXPECT_TRUE(gGDI.IsMenuBarVisible()) << "a closed window gives the menu bar back";
}

TEST_F(Windows, TheMonitorAtTheTopLeftAndTheScaleFactor) {
  EXPECT_EQ(TBaseWindow::CountMonitors(), 2);
  EXPECT_EQ(fWindow->GetMonitorIDAtWindowTopLeft(), 0);
  // The top left corner is at x = 1500, y = 100, and x from 1280 to 3200 belongs to the second
  // display.
  fWindow->DoSetBounds(Rect{100, 1500, 400, 1900}, false);
  EXPECT_EQ(fWindow->GetMonitorIDAtWindowTopLeft(), 1);
  fWindow->DoSetBounds(Rect{-500, -900, -100, -500}, false);
  EXPECT_EQ(fWindow->GetMonitorIDAtWindowTopLeft(), 0) << "off every display: the main one";

  // 1280 x 1024 pixels on 338 x 270 mm, and 1024 x 768 on 400 x 300 mm.
  fDriver.fDisplays = {Display(0, 0, 0, 1280, 1024, 1280.0f / 338.0f * 25.4f, 1024.0f / 270.0f * 25.4f),
                       Display(1, 1280, 0, 1024, 768, 1024.0f / 400.0f * 25.4f, 768.0f / 300.0f * 25.4f),
                       Display(2, 2304, 0, 800, 600)};
  // The densities are about 96.2 dots per inch across and 96.3 down, which is near 1.337 times 72.
  // The next display has about 65 both ways, a ratio of 0.90, and is raised to 1.
  EXPECT_NEAR(TBaseWindow::GetScaleFactor(0), 1.337, 0.001);
  EXPECT_EQ(TBaseWindow::GetScaleFactor(1), 1.0f) << "never below one";
  EXPECT_EQ(TBaseWindow::GetScaleFactor(2), 1.0f) << "no density reported";
  // An index that is not in the table gives 1 as well.
  EXPECT_EQ(TBaseWindow::GetScaleFactor(7), 1.0f);
  fDriver.fDisplays.clear();
  EXPECT_EQ(TBaseWindow::CountMonitors(), 0);
}

TEST_F(Windows, UntitledNamesNeverClash) {
  std::vector<std::unique_ptr<TBaseWindow>> windows;
  std::vector<std::string> titles;
  for (int i = 0; i < 3; ++i) {
    // The windows are kept alive in the list because a name counts as taken only while its window
    // exists.
    windows.push_back(std::make_unique<TBaseWindow>(static_cast<GLContext*>(nullptr)));
    windows.back()->SetNameToUntitled();
    titles.push_back(Title(*windows.back()));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Corvantis - Untitled", "Corvantis - Untitled 1",
                                              "Corvantis - Untitled 2"}));
  Str255 shown;
  windows[1]->GetDescriptor(shown);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown + 1), shown[0]), "Untitled 1") << "without the prefix";

  // A closed window's name is free again.
  windows[1].reset();
  fWindow->SetNameToUntitled();
  EXPECT_EQ(Title(*fWindow), "Corvantis - Untitled 1");

  // With every numbered name taken the 49th is used all the same.
  for (int n = 2; n <= 49; ++n) {
    // Number 2 is still held by windows[2] and is simply held twice; what matters is that no
    // number up to 49 stays free.
    windows.push_back(std::make_unique<TBaseWindow>(static_cast<GLContext*>(nullptr)));
    windows.back()->SetDescriptor(LStr255(("Corvantis - Untitled " + std::to_string(n)).c_str()));
  }
  TBaseWindow last(static_cast<GLContext*>(nullptr));
  // The search for a free number ends at 49, so this title is shared with a window made above.
  last.SetNameToUntitled();
  EXPECT_EQ(Title(last), "Corvantis - Untitled 49");
}

TEST_F(Windows, TheToolbarCommandsShowAndHideTheToolbarPane) {
  EXPECT_FALSE(fWindow->ObeyCommand(4490, nullptr)) << "no toolbar: not handled";
  Boolean enabled = true, usesMark = true;
  UInt16 mark = 0;
  fWindow->FindCommandStatus(4490, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);

  fWindow->Show();
  SPaneInfo info;
  // A plain LPane with this ID is enough for the window to treat it as its toolbar.
  info.paneID = 'TolB';
  info.width = 600;
  info.height = 30;
  info.visible = true;
  info.enabled = true;
  auto* toolbar = new LPane(info);
  toolbar->PutInside(fWindow.get());
  ASSERT_TRUE(toolbar->IsVisible());
  Str255 name = {0};
  // 4490 switches the pane, and its menu text names what it would do next, so the text changes
  // with the pane's visibility. 4496 only hides, and is handled even when there is nothing left to
  // hide.
  fWindow->FindCommandStatus(4490, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Hide Toolbar");
  fWindow->FindCommandStatus(4497, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled) << "already shown";

  EXPECT_TRUE(fWindow->ObeyCommand(4496, nullptr));
  EXPECT_FALSE(toolbar->IsVisible());
  EXPECT_TRUE(fWindow->ObeyCommand(4496, nullptr));
  EXPECT_FALSE(toolbar->IsVisible()) << "hiding a hidden toolbar changes nothing";
  fWindow->FindCommandStatus(4490, enabled, usesMark, mark, name);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Show Toolbar");
  EXPECT_TRUE(fWindow->ObeyCommand(4490, nullptr));
  EXPECT_TRUE(toolbar->IsVisible());
}

// A document for binding windows: nothing stored.
class BareDocument : public TCorvantisDoc {
 public:
  using TCorvantisDoc::TCorvantisDoc;
  // Both bodies are empty because the test below binds a window and moves nothing through a
  // stream.
  void WriteToOlderStream(LStream&, SInt32) override {}
  void ReadFromOlderStream(LStream&, SInt32) override {}
};

TEST_F(Windows, AWindowBindsToTheDocumentBeingMadeAndKeepsItsSizeWhenLocked) {
  TLHList registry;
  // The registry is in place before the situation is made and is cleared only after the inner
  // block ends. There the window goes first, then the document, then the situation, so nothing is
  // destroyed before what refers to it.
  TLHList::SetApplicationRegistry(&registry);
  TSituation::SetupToolboxStatics();
  {
    TSituation situation;
    BareDocument document(&situation);
    // The window takes its document from this static while it is constructed. The static is
    // cleared right after, and the checks show that the binding lasts without it.
    TCorvantisDoc::sCorvantisDoc = &document;
    TSkyWindow window(static_cast<GLContext*>(nullptr));
    TCorvantisDoc::sCorvantisDoc = nullptr;
    EXPECT_EQ(window.GetDocument(), &document);
    EXPECT_EQ(window.GetSituation(), &situation);
    EXPECT_EQ(window.GetScene(), nullptr) << "no scene pane in this window";

    window.ResizeFrameTo(640, 480, false);
    Rect sizes;
    window.GetMinMaxSize(sizes);
    // Without the lock the limit is not the present height, so the match below can only come from
    // the lock.
    EXPECT_NE(sizes.bottom, 480);
    situation.GetSituationOptions().fLockViewSize = true;
    window.GetMinMaxSize(sizes);
    // Minimum and maximum are both the present 480 high and 640 wide, which leaves no other size
    // to resize to.
    EXPECT_TRUE(SameRect(sizes, Rect{480, 640, 480, 640}));
    Rect before;
    window.GetContentRect(before);
    window.DoSetZoom(true);
    Rect after;
    window.GetContentRect(after);
    EXPECT_TRUE(SameRect(before, after)) << "no zoom while the size is locked";
    EXPECT_FALSE(window.IsZoomed());
  }
  TLHList::SetApplicationRegistry(nullptr);
}

}  // namespace
