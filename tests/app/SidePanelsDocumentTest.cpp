// A new document's sky window with its side panels, as the program makes it: the tab strip
// bound to the scene with the edition's panels, collapsed to its button column, the sky to
// its right following every width change, and the scene's commands told that there are side
// panels; the divider between strip and sky, dragged as the event loop delivers a drag.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMultiPanelView.h"
#include "framework/LControl.h"
#include "side_panels/TQTImageView.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "platform/ImageJPEG.h"
#include "internet/solar_weather/TSolarWeatherImagePane.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LHelpTags.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TBackgroundOptionsDialog.h"
#include "layers/background/TDistantLightPollutionSourceItem.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "framework/LControl.h"
#include "options/TOptionObjectItem.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LScriptedTracking.h"
#include "framework/TPaneOSHooks.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"
#include "scene/TSceneInfoPanel.h"
#include "scene/TSceneViewServices.h"
#include "find/TFindPanel.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoGroup.h"
#include "info/TInfoPanel.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"
#include "foundation/valuelists/TValueList.h"
#include "options/TDLPSourceItem.h"
#include "options/TGroupItem.h"
#include "options/TDistantLightPollutionGroup.h"
#include "options/TOptionsPanel.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TPanel.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

// Feeds a drag's motions to the tracking loop, one each time it asks for the mouse, and
// releases the button where the last one went.
class ScriptedDrag : public TPaneOSHooks {
 public:
  void* NoteFocusView() override {
    SDL_Event e = fSteps.empty() ? Event(SDL_MOUSEBUTTONUP, fLast) : fSteps.front();
    if (!fSteps.empty()) fSteps.pop_front();
    SDL_PushEvent(&e);
    return TPaneOSHooks::NoteFocusView();
  }
  static SDL_Event Event(Uint32 type, Point global) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = global.h;
      e.motion.y = global.v;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = global.h;
      e.button.y = global.v;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
  }
  std::deque<SDL_Event> fSteps;
  Point fLast{0, 0};
};

// A panel-services record that keeps the dragged width, as the preferences do; installed
// while it lives. The program's own record, installed once a process, is put back after.
class KeptWidth : public TPanelServices {
 public:
  KeptWidth() : fPrevious(&TPanelServices::Get()) { TPanelServices::Set(this); }
  ~KeptWidth() override { TPanelServices::Set(fPrevious); }
  KeptWidth(const KeptWidth&) = delete;
  KeptWidth& operator=(const KeptWidth&) = delete;
  SInt16 SidePanelWidth() override { return fWidth; }
  void KeepSidePanelWidth(SInt16 width) override { fWidth = width; }
  SInt16 fWidth = 0;

 private:
  TPanelServices* fPrevious;
};

class SidePanelsDocument : public ApplicationTest {
 protected:
  SidePanelsDocument() : ApplicationTest("side-panels") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
    TThemeManager::Reset();
  }

  static SInt32 Left(LPane* pane) { return pane->GetPortLocation().h; }
  static SInt32 Right(LPane* pane) {
    SDimension16 size;
    pane->GetFrameSize(size);
    return pane->GetPortLocation().h + size.width;
  }
  // Presses the pane at a local point and drags it by dx along the holds' x offsets.
  static void Drag(LPane* pane, Point from, const std::vector<SInt16>& offsets) {
    auto toGlobal = [pane](Point local) {
      pane->LocalToPortPoint(local);
      pane->PortToGlobalPoint(local);
      return local;
    };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ScriptedDrag script;
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&script);
    const Point press = toGlobal(from);
    SDL_Event down = ScriptedDrag::Event(SDL_MOUSEBUTTONDOWN, press);
    SDL_PushEvent(&down);
    Point where;
    UInt16 result = 0;
    ::TrackMouseLocation(&where, &result);
    script.fLast = press;
    for (SInt16 dx : offsets) {
      script.fLast = toGlobal(Point{from.v, SInt16(from.h + dx)});
      script.fSteps.push_back(ScriptedDrag::Event(SDL_MOUSEMOTION, script.fLast));
    }
    script.fSteps.push_back(ScriptedDrag::Event(SDL_MOUSEBUTTONUP, script.fLast));
    SMouseDownEvent click;
    click.wherePort = from;
    pane->LocalToPortPoint(click.wherePort);
    click.whereLocal = from;
    click.macEvent.what = mouseDown;
    pane->Click(click);
    gOS.SetHooks(saved);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  static void Click(TVerticalTabButton* button) {
    const SPoint32 at = button->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = inside;
    button->ClickSelf(down);
  }
};

TEST_F(SidePanelsDocument, TheStripStartsCollapsedBesideTheSkyAndATabClickOpensAndClosesIt) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  ASSERT_NE(window, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_NE(scene, nullptr);

  EXPECT_EQ(tabs->GetScene(), scene);
  // find, info, options, field of view, calendar, events, planner, favourites, solar weather,
  // lessons, telescope, scope
  ASSERT_EQ(tabs->GetTabButtonCount(), 12);
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(Right(tabs), 25);
  LPane* divider = window->FindPaneByID('Divi');
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(Left(divider), Right(tabs));
  EXPECT_EQ(Left(scene), Right(divider));
  EXPECT_TRUE(TSceneViewServices::Get().HasSidePanel(scene));
  const SInt32 skyRight = Right(scene);

  Click(tabs->GetTabButtonByIndex(1));
  EXPECT_FALSE(tabs->IsCollapsed());
  LMultiPanelView* panels = tabs->GetMultiPanelView();
  auto* panel = dynamic_cast<TPanel*>(panels->GetCurrentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->GetTabButton(), tabs->GetTabButtonByIndex(1));
  EXPECT_EQ(Left(divider), Right(tabs));
  EXPECT_EQ(Left(scene), Right(divider));
  EXPECT_EQ(Right(scene), skyRight);
  EXPECT_GT(Right(tabs), 25);

  Click(tabs->GetTabButtonByIndex(1));
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(Left(divider), 25);
  EXPECT_EQ(Left(scene), Right(divider));
  EXPECT_EQ(Right(scene), skyRight);
}

// The view right of the divider, the graph's box and the graph's bar keep right of the
// divider, not under it, as the strip opens and closes.
// Resting the pointer on a tab shows what its panel is for; every tab of the strip has its
// own text.
TEST_F(SidePanelsDocument, ThePointerRestingOnATabShowsWhatItsPanelIsFor) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  LHelpTags& tags = LHelpTags::Get();
  std::set<std::string> texts;
  UInt32 now = 1000;
  for (UInt16 i = 1; i <= tabs->GetTabButtonCount(); ++i) {
    TVerticalTabButton* button = tabs->GetTabButtonByIndex(i);
    ASSERT_NE(button, nullptr);
    Rect frame{};
    button->CalcPortFrameRect(frame);
    tags.MouseMoved(window, Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)},
                    now);
    tags.Idle(now + LHelpTags::kRestTicks);
    now += 1000;
    EXPECT_TRUE(tags.IsShown()) << "tab " << i;
    EXPECT_EQ(tags.GetHelpPane(), button) << "tab " << i;
    const std::string text = ToStdString(tags.GetText());
    EXPECT_FALSE(text.empty()) << "tab " << i;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), std::size_t(tabs->GetTabButtonCount())) << "one text a tab";
  tags.MouseMoved(nullptr, Point{}, now);
  const std::string options = ToStdString(LStr255(3011, 1));
  EXPECT_NE(options.find("layers"), std::string::npos);
}

TEST_F(SidePanelsDocument, TheViewsRightOfTheStripStartRightOfTheDivider) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  LPane* divider = window->FindPaneByID('Divi');
  ASSERT_NE(divider, nullptr);
  const PaneIDT followers[] = {'Topp', 'GrCo', 'GDiv', 'SkyV'};
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (PaneIDT id : followers) {
      LPane* pane = window->FindPaneByID(id);
      const std::string name{char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
      ASSERT_NE(pane, nullptr) << name;
      EXPECT_EQ(Left(pane), Right(divider)) << name;
    }
  };
  check("collapsed at the start");
  const SInt32 rightEdge = Right(window->FindPaneByID('Topp'));
  Click(tabs->GetTabButtonByIndex(1));
  ASSERT_FALSE(tabs->IsCollapsed());
  check("opened by a tab");
  EXPECT_EQ(Right(window->FindPaneByID('Topp')), rightEdge);
  Click(tabs->GetTabButtonByIndex(1));
  ASSERT_TRUE(tabs->IsCollapsed());
  check("closed again");
  EXPECT_EQ(Right(window->FindPaneByID('Topp')), rightEdge);
}

TEST_F(SidePanelsDocument, TheDividerResizesStripAndSkySnapsHomeFollowsTheStripAndKeepsItsWidth) {
  if (!StartedUp()) return;
  fApp->Initialize();
  KeptWidth kept;  // after the start-up, which installs the application's own
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneByID('Divi'));
  auto* scene = window->FindPaneByID('SkyV');
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(divider, nullptr) << "the default sky window has the divider";
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(divider->GetLeftView(), tabs);
  LPane* right = window->FindPaneByID('Topp');
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(divider->GetRightView(), right) << "the divider sizes the view right of it";
  EXPECT_EQ(window->FindPaneByID('ScSc')->GetSuperView(), right) << "which holds the sky's scroller";
  const SInt16 home = divider->GetHomePosition();
  const SInt32 skyRight = Right(scene);

  TVerticalTabButton* options = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(options, nullptr);
  Click(options);
  ASSERT_FALSE(tabs->IsCollapsed());
  const SInt32 openRight = Right(tabs);
  EXPECT_EQ(Left(divider), openRight);
  LPane* panels = tabs->GetMultiPanelView();

  struct Case {
    const char* what;
    std::vector<SInt16> offsets;  // the mouse's travel from the press, step by step
    SInt32 expectedLeft;          // the divider's left edge after the drag
  };
  const SInt32 far = home + 120;
  const Case cases[] = {
      {"dragged wider", {40, 80, SInt16(far - openRight)}, far},
      {"released within the snap distance of home", {SInt16(home + 20 - far)}, home},
      {"dragged narrower, past the snap distance", {-40, SInt16(home - 60 - home)}, home - 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SInt32 panelsWidthBefore = Right(panels) - Left(panels);
    const SInt32 before = Left(divider);
    // Local points are the divider's superview's image: press it 3 pixels in, halfway down.
    Drag(divider, Point{SInt16(300), SInt16(before + 3)}, c.offsets);
    EXPECT_EQ(Left(divider), c.expectedLeft);
    EXPECT_EQ(Right(tabs), c.expectedLeft) << "the strip ends at the divider";
    EXPECT_EQ(Right(panels) - Left(panels), panelsWidthBefore + (c.expectedLeft - before)) << "the panel follows";
    EXPECT_EQ(Left(scene), Right(divider));
    EXPECT_EQ(Right(scene), skyRight) << "the sky's right edge stays";
    EXPECT_EQ(kept.fWidth, divider->GetLeftViewSize()) << "the width is kept for new sky windows";
  }

  // Collapsing takes divider and sky to the button column; opening brings back the dragged width.
  Click(options);
  ASSERT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(Left(divider), Right(tabs));
  EXPECT_EQ(Left(scene), Right(divider));
  EXPECT_EQ(Right(scene), skyRight);
  Click(options);
  EXPECT_EQ(Right(tabs), home - 60);
  EXPECT_EQ(Left(divider), home - 60);
  EXPECT_EQ(Left(scene), Right(divider));

  // A new sky window takes the kept width when its strip opens.
  TCorvantisDoc* second = fApp->MakeNewDocument();
  ASSERT_NE(second, nullptr);
  auto* secondTabs = dynamic_cast<TSceneTabs*>(second->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(secondTabs, nullptr);
  Click(secondTabs->FindTabButtonByTitle(LStr255("Options")));
  EXPECT_EQ(Right(secondTabs), home - 60);
}

// Each panel is dragged by the strip's grip only as narrow and as wide as it is made for:
// the panel stops at the open tab's limits, whatever the mouse does (Info 243 to 500 pixels,
// Favourites 280 to 600, Planner 250 to 700, Events 360 to 700).
TEST_F(SidePanelsDocument, TheGripStopsAtTheOpenPanelsNarrowestAndWidest) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  struct Case {
    const char* tab;
    SInt32 narrowest, widest;
  } const cases[] = {
      {"Info", 243, 500}, {"Favourites", 280, 600}, {"Planner", 250, 700}, {"Events", 360, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    TVerticalTabButton* button = tabs->FindTabButtonByTitle(LStr255(c.tab));
    if (button == nullptr) continue;  // a tab whose data the test's folder lacks
    Click(button);
    ASSERT_FALSE(tabs->IsCollapsed());
    LPane* panels = tabs->GetMultiPanelView();
    // Presses the grip halfway down and drags it by the offsets, resting at each.
    const auto drag = [&](std::initializer_list<SInt16> offsets) {
      const Rect grip = tabs->GetGripRect();
      Point press{SInt16((grip.top + grip.bottom) / 2), SInt16((grip.left + grip.right) / 2)};
      tabs->LocalToPortPoint(press);
      std::vector<LScriptedTracking::Hold> holds{{press, 1}};
      for (SInt16 dx : offsets) holds.push_back({Point{press.v, SInt16(press.h + dx)}, 1});
      LScriptedTracking script(holds);
      SMouseDownEvent down;
      down.wherePort = down.whereLocal = press;
      tabs->ClickSelf(down);
      SDimension16 size;
      panels->GetFrameSize(size);
      return SInt32(size.width);
    };
    // With the uniform panel width (the factory setting) no panel is narrower than 280; without
    // it, each has its own narrowest.
    fApp->GetPreferences().sidePanelTabsFlag = true;
    EXPECT_EQ(drag({-100, -300, -600}), 280) << "dragged far to the left, uniform";
    fApp->GetPreferences().sidePanelTabsFlag = false;
    EXPECT_EQ(drag({-100, -300, -600}), c.narrowest) << "dragged far to the left";
    EXPECT_EQ(drag({100, 400, 900}), c.widest) << "dragged far to the right";
    EXPECT_EQ(button->GetPanelSize(), c.widest) << "the tab keeps the width";
    fApp->GetPreferences().sidePanelTabsFlag = true;
    Click(button);
  }
}

TEST_F(SidePanelsDocument, TheFindInfoAndOptionsTabsOpenTheirPanelsWhichTakeTheKeysUntilTheStripCloses) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_NE(scene, nullptr);

  // Tab order: find, options, the favourites, then info.
  TVerticalTabButton* find = tabs->FindTabButtonByTitle(LStr255("Find"));
  TVerticalTabButton* info = tabs->FindTabButtonByTitle(LStr255("Info"));
  TVerticalTabButton* options = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(find, nullptr);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(find, tabs->GetTabButtonByIndex(1));
  EXPECT_EQ(options, tabs->GetTabButtonByIndex(2));
  EXPECT_EQ(info, tabs->GetTabButtonByIndex(4));

  // The info tab's panel is the window's own: the one the sky shows objects in.
  Click(info);
  auto* infoPanel = dynamic_cast<TInfoPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(infoPanel, nullptr) << "the info tab shows the info panel";
  EXPECT_EQ(infoPanel->GetScene(), scene);
  EXPECT_EQ(TSceneInfoPanel::InfoPanelOf(scene), infoPanel);
  Click(info);
  EXPECT_TRUE(tabs->IsCollapsed());

  Click(options);
  ASSERT_FALSE(tabs->IsCollapsed());
  auto* optionsPanel = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(optionsPanel, nullptr) << "the options tab shows the options tree";
  EXPECT_EQ(optionsPanel->GetScene(), scene);
  EXPECT_EQ(optionsPanel->GetTabButton(), options);
  EXPECT_TRUE(optionsPanel->IsVisible());
  EXPECT_EQ(LCommander::GetTarget(), optionsPanel) << "the shown panel takes the keys";

  Click(options);
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(LCommander::GetTarget(), scene) << "a closed strip gives the keys back to the sky";

  // The find panel's search field takes the keys while it shows.
  Click(find);
  auto* findPanel = dynamic_cast<TFindPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(findPanel, nullptr) << "the find tab shows the find panel";
  EXPECT_EQ(findPanel->GetScene(), scene);
  EXPECT_EQ(LCommander::GetTarget(), findPanel->GetTargetWeShouldUse());
}

// With nothing selected the info panel's view group shows where the sky view looks and how
// wide it is, bound to the window's own view.
TEST_F(SidePanelsDocument, TheInfoPanelsViewGroupShowsTheSkyViewsDirectionAndField) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_NE(scene, nullptr);
  Click(tabs->FindTabButtonByTitle(LStr255("Info")));
  auto* infoPanel = dynamic_cast<TInfoPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(infoPanel, nullptr);
  TInfoBrowser* browser = infoPanel->GetInfoBrowser();
  ASSERT_NE(browser, nullptr);
  // The rows of a sky with nothing chosen (the window's own panel starts on the Moon).
  browser->SetInfoAtoms(new TArray<TInfoAtom*>, nullptr);
  // The group, closed or open, has its view made once it opens.
  TDataBrowserItem* row = nullptr;
  for (ArrayIndexT i = 1; browser->GetItems().FetchItemAt(i, row); ++i)
    if (auto* group = dynamic_cast<TInfoGroup*>(row); group != nullptr && group->GetTitle() == LStr255("Scene view"))
      group->SetContainerOpen(true);
  auto* gaze = dynamic_cast<TGazeDirectionDisplay*>(browser->FindPaneByID(TGazeDirectionDisplay::kPaneID));
  auto* field = dynamic_cast<TFOVDisplay*>(browser->FindPaneByID('fovD'));
  ASSERT_NE(gaze, nullptr) << "the view group holds the direction";
  ASSERT_NE(field, nullptr) << "and the field";
  EXPECT_EQ(gaze->GetScene(), scene);
  EXPECT_EQ(field->GetScene(), scene);
  LStr255 direction;
  gaze->GetGazeDirectionString(direction);
  EXPECT_GT(direction.Length(), 0) << "a direction to show";
}

// The strip's panels draw into the OpenGL view under the whole content ('SidG'); nothing of
// the strip (its button column dressed in the theme's picture) may cover their left edge,
// where the options tree draws its rows' triangles.
// The side panels' OpenGL view lies under the whole content, and the window shows it wherever
// no other view lies over it: above the sky, the 6-pixel band of the graph's bar. Once the
// strip has closed, no panel draws there any more: the view paints it black itself, instead
// of keeping the closed panel's last pixels (a strip of the panel stayed over the sky).
TEST_F(SidePanelsDocument, AClosedPanelLeavesNothingOfItselfAboveTheSky) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  auto* glView = dynamic_cast<TOpenGLView*>(window->FindPaneByID('SidG'));
  LPane* sky = window->FindPaneByID('ScSc');
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(glView, nullptr);
  ASSERT_NE(sky, nullptr);
  Click(tabs->GetTabButtonByIndex(2));
  ASSERT_FALSE(tabs->IsCollapsed());
  const SInt32 openRight = Right(tabs);
  Click(tabs->GetTabButtonByIndex(2));
  ASSERT_TRUE(tabs->IsCollapsed());
  // The band: right of the closed strip's divider, above the sky, where the panel was.
  const SInt32 top = sky->GetPortLocation().v - glView->GetPortLocation().v;
  ASSERT_GE(top, 3) << "a band above the sky";
  SDimension16 size;
  glView->GetFrameSize(size);
  std::vector<unsigned char> pixels;
  // Cleared white first: what no pane paints stays white.
  if (!testsupport::DrawViewAndReadBack(glView, size.width, size.height, pixels, {1.0f, 1.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";
  int unpainted = 0, counted = 0;
  for (SInt32 x = Right(window->FindPaneByID('Divi')) - glView->GetPortLocation().h + 2; x < openRight; x += 7)
    for (SInt32 y = 0; y < top; ++y, ++counted) {
      const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, int(x), int(y));
      unpainted += pixels[i] > 40 || pixels[i + 1] > 40 || pixels[i + 2] > 40;
    }
  EXPECT_GT(counted, 50);
  EXPECT_EQ(unpainted, 0) << "the band above the sky where the panel was is black";
}

TEST_F(SidePanelsDocument, TheOptionsTreeDrawsTheTriangleOfItsFirstRowAtThePanelsLeftEdge) {
  if (!StartedUp()) return;
  // The program's own themes, as built.
  if (!fFolders->TakeBuiltDataFile("Interface")) GTEST_SKIP() << "no Interface folder in the built data folder";
  testsupport::ReloadThemes();
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  auto* glView = dynamic_cast<TOpenGLView*>(window->FindPaneByID('SidG'));
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(glView, nullptr);
  Click(tabs->FindTabButtonByTitle(LStr255("Options")));
  auto* options = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(options, nullptr);
  TDataBrowser* browser = options->GetBrowser();
  ASSERT_NE(browser, nullptr);
  TDataBrowserItem* first = nullptr;
  ASSERT_TRUE(browser->GetItems().FetchItemAt(1, first));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsContainer()) << "a group row, with its triangle";

  // The triangle's place, from the browser's image to the OpenGL view's pixels.
  VRect cell;
  ASSERT_TRUE(browser->GetColumnRect(first, browser->FindColumn(browser->GetDisclosureColumn()), cell));
  FRect flag(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
  browser->RowRect2FlagRect(first, flag);
  const Rect at = testsupport::RectInOpenGLView(
      browser, Rect{SInt16(flag.top), SInt16(flag.left), SInt16(flag.bottom), SInt16(flag.right)}, glView);
  ASSERT_LT(at.left, 20) << "the triangle lies at the panel's left edge";

  SDimension16 size;
  glView->GetFrameSize(size);
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(glView, size.width, size.height, pixels, {1.0f, 1.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";
  // The row's background, from the right end of its cell (right of the name).
  const Rect row = testsupport::RectInOpenGLView(
      browser, Rect{SInt16(cell.top), SInt16(cell.left), SInt16(cell.bottom), SInt16(cell.right)}, glView);
  const std::size_t b = testsupport::PixelIndexFromTop(size.width, size.height, row.right - 3, at.top + 1);
  // Within the triangle's place: its dark pixels on the row's background around them.
  int dark = 0, background = 0;
  for (int y = at.top; y < at.bottom; ++y) {
    for (int x = at.left; x < at.right; ++x) {
      const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, x, y);
      if (pixels[i] < 100 && pixels[i + 1] < 100 && pixels[i + 2] < 100) ++dark;
      if (std::abs(pixels[i] - pixels[b]) <= 4 && std::abs(pixels[i + 1] - pixels[b + 1]) <= 4 &&
          std::abs(pixels[i + 2] - pixels[b + 2]) <= 4)
        ++background;
    }
  }
  EXPECT_GT(dark, 10) << "the disclosure triangle is drawn";
  EXPECT_GT(background, 10) << "on the row's background, nothing over it";

  // The theme's picture lies where the button column is, below its buttons: not the plain
  // backdrop (0xE2E6EB) the strip paints under it.
  LView* column = tabs->GetTabButtonView();
  Rect local;
  column->CalcLocalFrameRect(local);
  const Rect under = testsupport::RectInOpenGLView(column, local, glView);
  const std::size_t c = testsupport::PixelIndexFromTop(size.width, size.height, (under.left + under.right) / 2,
                                                       under.bottom - 5);
  EXPECT_GT(std::abs(pixels[c] - 0xE2) + std::abs(pixels[c + 1] - 0xE6) + std::abs(pixels[c + 2] - 0xEB), 12)
      << "the column shows the theme's picture";
}

TEST_F(SidePanelsDocument, TheInfoTabCommandOpensAndClosesTheInfoPanelAndItsMarkFollows) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_NE(scene, nullptr);
  constexpr CommandT kInfoTab = 4003;
  auto status = [&](bool& marked) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    name[0] = 0;
    scene->FindCommandStatus(kInfoTab, enabled, usesMark, mark, name);
    marked = mark != 0;
    return bool(enabled);
  };
  bool marked = true;
  EXPECT_TRUE(status(marked)) << "the window has an info tab";
  EXPECT_FALSE(marked);
  ASSERT_TRUE(tabs->IsCollapsed());

  scene->ObeyCommand(kInfoTab, nullptr);
  EXPECT_FALSE(tabs->IsCollapsed());
  EXPECT_NE(dynamic_cast<TInfoPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel()), nullptr);
  EXPECT_TRUE(status(marked));
  EXPECT_TRUE(marked);

  // From another tab, the command brings the info panel forward instead of closing.
  Click(tabs->FindTabButtonByTitle(LStr255("Options")));
  EXPECT_TRUE(status(marked));
  EXPECT_FALSE(marked);
  scene->ObeyCommand(kInfoTab, nullptr);
  EXPECT_FALSE(tabs->IsCollapsed());
  EXPECT_NE(dynamic_cast<TInfoPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel()), nullptr);

  scene->ObeyCommand(kInfoTab, nullptr);
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_TRUE(status(marked));
  EXPECT_FALSE(marked);
}

}  // namespace

namespace {

// Factory settings with the options tree open: the town rows go with the towns they showed,
// so that the town-glow rows clicked afterwards reach nothing deleted.
TEST_F(SidePanelsDocument, FactorySettingsWithTheOptionsTreeOpenLeaveNoRowOnADeletedTown) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  ASSERT_NE(handler, nullptr);
  handler->GetDistantSources().push_back(
      std::make_unique<TDistantLightPollutionSource>(LStr255("Alderby"), true, 1.0, 0.5));
  handler->BroadcastSourcesChanged();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  Click(tabs->FindTabButtonByTitle(LStr255("Options")));
  auto* options = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(options, nullptr);
  TDataBrowserItem* background = options->FindGroup(TOptionsPanel::kBackgroundGroup);
  ASSERT_NE(background, nullptr);
  background->SetContainerOpen(true);
  TDistantLightPollutionGroup* glows = nullptr;
  for (UInt32 i = 1; i <= background->GetNumberOfChildren() && glows == nullptr; ++i)
    glows = dynamic_cast<TDistantLightPollutionGroup*>(background->GetChild(ArrayIndexT(i)));
  ASSERT_NE(glows, nullptr);
  glows->SetContainerOpen(true);
  ASSERT_EQ(glows->GetNumberOfChildren(), UInt32(handler->GetDistantSources().size()));
  ASSERT_NE(dynamic_cast<TDLPSourceItem*>(glows->GetChild(glows->GetNumberOfChildren())), nullptr);

  fApp->FactoryDefaultPrefs(true);
  // Every town row left stands for a town of the list as it is now.
  for (UInt32 i = 1; i <= glows->GetNumberOfChildren(); ++i) {
    auto* town = dynamic_cast<TDLPSourceItem*>(glows->GetChild(ArrayIndexT(i)));
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(handler->HasDistantSource(town->GetSource()));
  }
  EXPECT_EQ(glows->GetNumberOfChildren(), UInt32(handler->GetDistantSources().size()));
  // The rows as a click and a redraw ask them.
  LStr255 name;
  glows->GetOptionName(name);
  for (UInt32 i = 1; i <= glows->GetNumberOfChildren(); ++i)
    if (auto* town = dynamic_cast<TDLPSourceItem*>(glows->GetChild(ArrayIndexT(i)))) town->GetOptionName(name);
  options->GetBrowser()->SelectItem(glows);
}

}  // namespace

// The solar-weather panel joins the strip while it is closed, as every panel does at start-up.
// Opened, its browser, scroll bar and info column lie inside the panel, also with a name
// column width kept from an earlier run, and a click on an info button unfolds the
// description; so again after the strip closes and opens.
TEST_F(SidePanelsDocument, TheSolarWeatherTabShowsTheInfoColumnInsideThePanelAndItsButtonsWork) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Glimmerfeed")) GTEST_SKIP() << "no solar-weather list in the built data folder";
  fApp->Initialize();
  if (TValueList* preferences = TDataBrowserServices::Get().GetPreferences()) {
    const Boolean allowed = preferences->fAllowNewEntries;
    preferences->fAllowNewEntries = true;
    preferences->SetInt16(LStr255("SolarWeather_Name_Width"), 600, 0);
    preferences->fAllowNewEntries = allowed;
  }
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Solar Weather"));
  ASSERT_NE(tab, nullptr);

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    Click(tab);
    ASSERT_FALSE(tabs->IsCollapsed());
    auto* panel = dynamic_cast<TSolarWeatherPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
    ASSERT_NE(panel, nullptr);
    TSolarBrowser* browser = panel->GetBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->GetSuperView(), nullptr);
    // The scroller (and its bar) ends inside the panel, the browser inside the scroller.
    EXPECT_LE(Right(browser->GetSuperView()), Right(panel));
    EXPECT_LE(Right(browser), Right(browser->GetSuperView()));
    TColumnInfo* info = browser->FindColumn(TSolarItem::kInfoColumn);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->fVisible);
    SInt32 left = 0;
    ASSERT_TRUE(browser->GetColumnLeft(info, left));
    SDimension16 size;
    browser->GetFrameSize(size);
    EXPECT_EQ(left + info->GetCurrentWidth(), SInt32(size.width)) << "the info column ends at the browser's edge";

    // The first image with a description, and a click on its button through the window.
    TSolarObjectItem* described = nullptr;
    for (SInt32 id = 100; id < 400 && described == nullptr; ++id) {
      TSolarItem* row = nullptr;
      if (browser->FindItemByID(id, row)) {
        auto* image = dynamic_cast<TSolarObjectItem*>(row);
        if (image != nullptr && image->HasTextDescription() && image->GetParent() != nullptr &&
            image->GetParent()->IsExpanded())
          described = image;
      }
    }
    ASSERT_NE(described, nullptr) << "an open group holds an image with a description";
    const bool shown = described->IsDescriptionShown();
    VRect cell;
    ASSERT_TRUE(browser->GetColumnRect(described, info, cell));
    const SPoint32 image = browser->GetImageLocation();
    const Point port{SInt16(cell.top + 8 + image.v), SInt16(cell.left + 8 + image.h)};
    EXPECT_LT(port.h, Right(panel)) << "the button lies on the panel";
    const SInt16 before = browser->GetLineHeight(described);
    // Through the window's panes, as the window hands on a click (whatever modal window an
    // earlier test may have left up).
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = port;
    down.macEvent.what = mouseDown;
    LPane::sClickCount = 1;
    window->Click(down);
    EXPECT_NE(described->IsDescriptionShown(), shown);
    EXPECT_NE(browser->GetLineHeight(described), before) << "the row grows or shrinks by its description";
    Click(tab);
    ASSERT_TRUE(tabs->IsCollapsed());
  }
}

namespace {

// The Solar Weather tab shows the picture on disk of the first image of its list, a JPEG of
// any size as the image servers send them (here 300 by 100, no power of two): drawn across
// the pane's box, not an empty well, and over the whole of the viewer window Open Large opens,
// not a black one.
TEST_F(SidePanelsDocument, TheSolarWeatherTabAndItsViewerShowAJPEGPictureOfAnySize) {
  if (!StartedUp()) return;
  // The shipped list: its first image, row 101, is a JPEG.
  if (!fFolders->TakeBuiltDataFile("Glimmerfeed")) GTEST_SKIP() << "no solar-weather list in the built data folder";
  constexpr SInt32 kWidth = 300, kHeight = 100;
  // A, R, G, B: orange.
  std::vector<UInt8> argb(std::size_t(kWidth) * kHeight * 4);
  for (std::size_t i = 0; i < argb.size(); i += 4) argb[i] = 255, argb[i + 1] = 240, argb[i + 2] = 150, argb[i + 3] = 20;
  std::vector<UInt8> jpeg;
  ASSERT_TRUE(EncodeARGBAsJPEG(argb.data(), kWidth, kHeight, kWidth * 4, 90, jpeg));
  fFolders->Write(fFolders->DataPath("Glimmerfeed/101.jpg"), std::string(jpeg.begin(), jpeg.end()));

  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  auto* glView = dynamic_cast<TOpenGLView*>(window->FindPaneByID('SidG'));
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(glView, nullptr);
  Click(tabs->FindTabButtonByTitle(LStr255("Solar Weather")));
  auto* panel = dynamic_cast<TSolarWeatherPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetSelectedImage(), nullptr) << "the first image is chosen";
  ASSERT_TRUE(panel->GetSelectedImage()->HasPicture());
  TSolarWeatherImagePane* pane = panel->GetImagePane();
  ASSERT_NE(pane, nullptr);

  SDimension16 size;
  glView->GetFrameSize(size);
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(glView, size.width, size.height, pixels, {1.0f, 1.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";
  const FRect box = pane->PictureBox();
  const Rect inPane{SInt16(box.top), SInt16(box.left), SInt16(box.bottom), SInt16(box.right)};
  // A pane's local rectangles are in its view's coordinates.
  const Rect drawn = testsupport::RectInOpenGLView(pane->GetSuperView(), inPane, glView);
  // The picture is wider than tall: across the box, centred between its top and bottom.
  int orange = 0, counted = 0;
  const int middle = (drawn.top + drawn.bottom) / 2;
  for (int x = drawn.left + 3; x < drawn.right - 3; x += 4, ++counted) {
    const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, x, middle);
    orange += std::abs(pixels[i] - 240) < 24 && std::abs(pixels[i + 1] - 150) < 24 && std::abs(pixels[i + 2] - 20) < 24;
  }
  EXPECT_GT(counted, 20);
  EXPECT_EQ(orange, counted) << "the picture across the pane's middle";

  // Open Large: the viewer window shows it too, whole.
  auto* openLarge = dynamic_cast<LControl*>(panel->FindPaneByID(TSolarWeatherPanel::kZoomButton));
  ASSERT_NE(openLarge, nullptr);
  openLarge->SimulateHotSpotClick(1);
  ASSERT_EQ(TImageViewerWindow::GetWindows().size(), 1u);
  auto* view = dynamic_cast<TQTImageView*>(TImageViewerWindow::GetWindows().front()->FindPaneByID('Pic1'));
  ASSERT_NE(view, nullptr);
  view->GetFrameSize(size);
  ASSERT_TRUE(testsupport::DrawViewAndReadBack(view, size.width, size.height, pixels, {1.0f, 1.0f, 1.0f}, 2));
  orange = counted = 0;
  for (int y = 2; y < size.height - 2; y += 5)
    for (int x = 2; x < size.width - 2; x += 5, ++counted) {
      const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, x, y);
      orange += std::abs(pixels[i] - 240) < 24 && std::abs(pixels[i + 1] - 150) < 24 && std::abs(pixels[i + 2] - 20) < 24;
    }
  EXPECT_GT(counted, 100);
  EXPECT_EQ(orange, counted) << "the picture over the whole viewer";
}

// The background settings opened from the options tree while the town list is replaced
// (factory settings, preferences read): its town browser shows one row per town of the list
// as it is now, in order, and a town added there is shown once.
TEST_F(SidePanelsDocument, TheBackgroundSettingsTownRowsFollowAReplacedList) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  ASSERT_NE(handler, nullptr);
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  Click(tabs->FindTabButtonByTitle(LStr255("Options")));
  auto* options = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(options, nullptr);
  TDataBrowserItem* background = options->FindGroup(TOptionsPanel::kBackgroundGroup);
  ASSERT_NE(background, nullptr);
  background->SetContainerOpen(true);
  TOptionObjectItem* sky = nullptr;
  for (UInt32 i = 1; i <= background->GetNumberOfChildren() && sky == nullptr; ++i) {
    auto* row = dynamic_cast<TOptionObjectItem*>(background->GetChild(ArrayIndexT(i)));
    if (row != nullptr && dynamic_cast<TBackgroundOptions*>(row->GetOptions()) != nullptr && row->HasSettings()) sky = row;
  }
  ASSERT_NE(sky, nullptr) << "a background row with a settings button";
  sky->ShowSettings();
  TBackgroundOptionsDialog* settings = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TBackgroundOptionsDialog*>(window)) settings = found;
  ASSERT_NE(settings, nullptr);
  auto* browser = dynamic_cast<TDataBrowser*>(settings->FindPaneByID(TBackgroundOptions::kSourceBrowserPane));
  ASSERT_NE(browser, nullptr);
  const auto rowsShowTheList = [&] {
    const auto& towns = handler->GetDistantSources();
    ASSERT_EQ(size_t(browser->GetItems().GetCount()), towns.size());
    for (size_t i = 0; i < towns.size(); ++i) {
      TDataBrowserItem* row = nullptr;
      browser->GetItems().FetchItemAt(ArrayIndexT(i + 1), row);
      auto* town = dynamic_cast<TDistantLightPollutionSourceItem*>(row);
      ASSERT_NE(town, nullptr) << i;
      EXPECT_EQ(town->GetSource(), towns[i].get()) << i;
    }
  };

  fApp->FactoryDefaultPrefs(true);
  const size_t factoryTowns = handler->GetDistantSources().size();
  rowsShowTheList();

  // Preferences with one more town.
  TValueList prefs(static_cast<unsigned char>(0), 1L);
  fApp->WritePrefsToValueList(prefs);
  TDistantLightPollutionSource::List towns;
  for (const auto& town : handler->GetDistantSources())
    towns.push_back(std::make_unique<TDistantLightPollutionSource>(town->fName, true, town->fDirection, town->fIntensity));
  towns.push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Alderby"), true, 1.0, 0.5));
  TDistantLightPollutionSource::WriteList(&prefs, towns);
  fApp->ReadPrefsFromValueList(prefs);
  ASSERT_EQ(handler->GetDistantSources().size(), factoryTowns + 1);
  rowsShowTheList();

  // The settings' add button and the new town's OK.
  auto* add = dynamic_cast<LControl*>(settings->FindPaneByID(TBackgroundOptions::kAddSourceButton));
  ASSERT_NE(add, nullptr);
  add->SimulateHotSpotClick(1);
  TLightPollutionSourceDialog* dialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TLightPollutionSourceDialog*>(window)) dialog = found;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(size_t(browser->GetItems().GetCount()), factoryTowns + 1) << "the new row waits for OK";
  auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(msg_OK));
  ASSERT_NE(ok, nullptr);
  ok->SimulateHotSpotClick(1);
  ASSERT_EQ(handler->GetDistantSources().size(), factoryTowns + 2);
  rowsShowTheList();

  fApp->FactoryDefaultPrefs(true);
  rowsShowTheList();
  if (auto* close = dynamic_cast<LControl*>(settings->FindPaneByID(msg_OK))) close->SimulateHotSpotClick(1);
}

}  // namespace
