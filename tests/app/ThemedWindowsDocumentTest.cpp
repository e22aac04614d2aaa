// A theme that overrides the windows' colours dresses a sky window in them as soon as it is
// chosen from View > Themes: the side panels' face takes the theme's background colour and the
// captions on it the theme's own text colour. A theme that does not override leaves the
// window's own light face and dark text. Read back from the side panels' OpenGL view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ApplicationTest.h"
#include "framework/LCheckBox.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "framework/LScriptedTracking.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TTheme.h"
#include "render/TThemeManager.h"
#include "events/panel/TEventsPanel.h"
#include "side_panels/TPanel.h"
#include "side_panels/TSceneTabs.h"
#include "framework/LMultiPanelView.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

struct Pixel {
  int r, g, b;
};

bool Near(const Pixel& p, const Pixel& q, int tolerance) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// The first check box inside the view, at any depth.
LCheckBox* FindCheckBox(LView* view) {
  for (LPane* pane : view->GetSubPanes()) {
    if (auto* box = dynamic_cast<LCheckBox*>(pane); box != nullptr && box->IsVisible()) return box;
    if (auto* sub = dynamic_cast<LView*>(pane); sub != nullptr)
      if (LCheckBox* box = FindCheckBox(sub)) return box;
  }
  return nullptr;
}

class ThemedWindowsDocument : public ApplicationTest {
 protected:
  ThemedWindowsDocument() : ApplicationTest("themed-windows") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TThemeManager::Reset();
  }
  void TearDown() override {
    ApplicationTest::TearDown();
    TThemeManager::Reset();
    delete LMenuBar::sMenuBar;
    ResetMenuIDs();
    UOptions::ForgetFolders();
  }

  // Starts the program as its entry does (its sky window in front) and shows the Find panel.
  bool OpenFindPanel() { return OpenPanel("Find"); }
  bool OpenPanel(const char* title) {
    fApp->InstallEventHandlers();
    fApp->MakeMenuBar();
    fApp->Initialize();
    fApp->StartUp();
    RunEventLoopFor(0);
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr) return false;
    LWindow* window = document->GetWindow();
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    fView = dynamic_cast<TOpenGLView*>(window->FindPaneByID('SidG'));
    if (tabs == nullptr || fView == nullptr) return false;
    TVerticalTabButton* button = tabs->FindTabButtonByTitle(LStr255(title));
    if (button == nullptr) return false;
    const SPoint32 at = button->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = inside;
    button->ClickSelf(down);
    fPanel = dynamic_cast<TPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
    return fPanel != nullptr;
  }

  // Two themes of the same colours, the first ("Plain", View > Themes' first item) not
  // overriding the windows' colours, the second ("Night") overriding them: yellow text on
  // a blue face (32, 64, 128).
  void WriteThemes() {
    const std::string data = fFolders->DataPath("");
    const std::string colours =
        "<Entry name=\"ThemeOwnFontColour\" value=\"65535, 65535, 0\">\r"
        "<Entry name=\"ThemeOverrideBackgroundColour\" value=\"8224, 16448, 32896\">\r";
    testsupport::WriteThemeFolder(data, "A Plain", testsupport::ThemeFileText("Plain", 1,
        "<Entry name=\"ThemeOverrides\" value=\"No\">\r" + colours));
    testsupport::WriteThemeFolder(data, "B Night", testsupport::ThemeFileText("Night", 2,
        "<Entry name=\"ThemeOverrides\" value=\"Yes\">\r" + colours));
  }

  // Draws the side panels' view; false without OpenGL.
  bool Draw() {
    fView->GetFrameSize(fSize);
    return testsupport::DrawViewAndReadBack(fView, fSize.width, fSize.height, fPixels, {1.0f, 0.0f, 1.0f}, 2);
  }
  Pixel At(LPane* pane, SInt16 h, SInt16 v) const {
    Rect local;
    pane->CalcLocalFrameRect(local);
    Point at{SInt16(local.top + v), SInt16(local.left + h)};
    pane->LocalToPortPoint(at);
    const SPoint32 origin = fView->GetPortLocation();
    const std::size_t i = testsupport::PixelIndexFromTop(fSize.width, fSize.height, at.h - origin.h, at.v - origin.v);
    return Pixel{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }
  // The panel's face, left of its controls, half-way down.
  Pixel Face() const {
    SDimension16 size;
    fPanel->GetFrameSize(size);
    return At(fPanel, 3, SInt16(size.height / 2));
  }
  // How many pixels of the check box's title come close to the colour.
  int TitlePixelsNear(const Pixel& colour) const {
    LCheckBox* box = FindCheckBox(fPanel);
    if (box == nullptr) return -1;
    SDimension16 size;
    box->GetFrameSize(size);
    int count = 0;
    for (SInt16 v = 0; v < size.height; ++v)
      for (SInt16 h = 18; h < size.width; ++h) count += Near(At(box, h, v), colour, 40);
    return count;
  }

  TOpenGLView* fView = nullptr;
  TPanel* fPanel = nullptr;
  SDimension16 fSize{0, 0};
  std::vector<unsigned char> fPixels;
};

TEST_F(ThemedWindowsDocument, AThemeThatOverridesDressesTheWindowInItsColoursAndAPlainOneTakesThemBack) {
  if (!StartedUp()) return;
  WriteThemes();
  ASSERT_TRUE(OpenFindPanel());
  const Pixel windowFace{0xEC, 0xEC, 0xEC}, themeFace{32, 64, 128}, themeText{255, 255, 0};

  ASSERT_TRUE(testsupport::ChooseMenuItem(TThemeManager::kFirstThemeCommand + 1));
  ASSERT_EQ(TThemeManager::GetCurrentTheme(), 1);
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  const Pixel night = Face();
  EXPECT_TRUE(Near(night, themeFace, 2)) << night.r << " " << night.g << " " << night.b;
  EXPECT_GT(TitlePixelsNear(themeText), 5) << "the caption in the theme's own text colour";

  ASSERT_TRUE(testsupport::ChooseMenuItem(TThemeManager::kFirstThemeCommand));
  ASSERT_EQ(TThemeManager::GetCurrentTheme(), 0);
  ASSERT_TRUE(Draw());
  const Pixel plain = Face();
  EXPECT_TRUE(Near(plain, windowFace, 2)) << plain.r << " " << plain.g << " " << plain.b;
  EXPECT_EQ(TitlePixelsNear(themeText), 0) << "the caption dark again";
  EXPECT_GT(TitlePixelsNear(Pixel{0x11, 0x11, 0x11}), 5);
}

// A panel's browser paints its rows on the theme's background, not on the list's white.
TEST_F(ThemedWindowsDocument, ThePanelBrowsersRowsLieOnTheThemesBackground) {
  if (!StartedUp()) return;
  WriteThemes();
  ASSERT_TRUE(OpenPanel("Events"));
  auto* events = dynamic_cast<TEventsPanel*>(fPanel);
  ASSERT_NE(events, nullptr);
  TDataBrowser* browser = events->GetPanelBrowser();
  ASSERT_NE(browser, nullptr);
  SDimension16 size;
  browser->GetFrameSize(size);
  const Pixel themeFace{32, 64, 128};
  struct Case {
    CommandT command;
    bool themed;
  };
  for (const Case& c : {Case{TThemeManager::kFirstThemeCommand + 1, true}, Case{TThemeManager::kFirstThemeCommand, false}}) {
    ASSERT_TRUE(testsupport::ChooseMenuItem(c.command));
    if (!Draw()) GTEST_SKIP() << "no OpenGL";
    // Left of the rows' texts, down the browser.
    int onTheme = 0, counted = 0;
    for (SInt16 v = 30; v < size.height - 10; v += 23, ++counted) onTheme += Near(At(browser, 2, v), themeFace, 2);
    ASSERT_GT(counted, 5);
    if (c.themed)
      EXPECT_GT(onTheme, counted / 2) << "rows on the theme's background";
    else
      EXPECT_EQ(onTheme, 0) << "no theme background without overriding";
  }
}

// The program's own Dusk theme is one that dresses the windows: slate-blue panels.
TEST_F(ThemedWindowsDocument, TheBuiltDuskThemeDressesTheWindow) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Interface")) GTEST_SKIP() << "no Interface folder in the built data folder";
  ASSERT_TRUE(OpenFindPanel());
  SInt16 dusk = -1;
  for (SInt16 i = 0; i < TThemeManager::GetThemesCount(); ++i)
    if (LStr255(TThemeManager::GetTheme(TThemeManager::eThemeID(i))->fName) == LStr255("Dusk")) dusk = i;
  ASSERT_GE(dusk, 0);
  ASSERT_TRUE(testsupport::ChooseMenuItem(TThemeManager::kFirstThemeCommand + dusk));
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  RGBColor background;
  TThemeManager::GetThemeOverrideBGColour(background);
  const Pixel face = Face();
  EXPECT_TRUE(Near(face, Pixel{background.red >> 8, background.green >> 8, background.blue >> 8}, 2))
      << face.r << " " << face.g << " " << face.b;
  EXPECT_LT(face.r + face.g + face.b, 3 * 128) << "a dark face";
}

// Dusk's toolbar is dark: its clock and the tool icon are drawn in pale ink on it, so they
// can be read (dark digits in light cells and a navy icon could not).
TEST_F(ThemedWindowsDocument, TheDuskToolbarShowsItsClockAndToolInPaleInk) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Interface")) GTEST_SKIP() << "no Interface folder in the built data folder";
  ASSERT_TRUE(OpenFindPanel());
  SInt16 dusk = -1;
  for (SInt16 i = 0; i < TThemeManager::GetThemesCount(); ++i)
    if (LStr255(TThemeManager::GetTheme(TThemeManager::eThemeID(i))->fName) == LStr255("Dusk")) dusk = i;
  ASSERT_GE(dusk, 0);
  ASSERT_TRUE(testsupport::ChooseMenuItem(TThemeManager::kFirstThemeCommand + dusk));
  LWindow* window = TCorvantisDoc::GetTopDocument()->GetWindow();
  // One moment whatever the hour the test runs at: the hours' digits differ in how much ink
  // they take ("11" takes least).
  TSituation* situation = TCorvantisDoc::GetTopDocument()->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2461393.85, true);
  fView = dynamic_cast<TOpenGLView*>(window->FindPaneByID('TolG'));
  ASSERT_NE(fView, nullptr);
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  auto light = [](const Pixel& p) { return (30 * p.r + 59 * p.g + 11 * p.b) / 100; };
  struct Counts {
    int pale = 0, dark = 0, all = 0;
  };
  auto count = [&](LPane* pane) {
    Counts c;
    if (pane == nullptr) return c;
    SDimension16 size;
    pane->GetFrameSize(size);
    for (SInt16 v = 0; v < size.height; ++v)
      for (SInt16 h = 0; h < size.width; ++h) {
        const int l = light(At(pane, h, v));
        c.pale += l > 170 ? 1 : 0;
        c.dark += l < 100 ? 1 : 0;
        ++c.all;
      }
    return c;
  };
  // The clock's hours, in LCD digits.
  auto* clockView = dynamic_cast<LView*>(window->FindPaneByID('EdTi'));
  ASSERT_NE(clockView, nullptr);
  const Counts clock = count(clockView->FindPaneByID('Hour')), tool = count(window->FindPaneByID('Hand'));
  ASSERT_GT(clock.all, 0);
  ASSERT_GT(tool.all, 0);
  EXPECT_GT(clock.dark, clock.all / 2) << "the hours' face is dark";
  EXPECT_GT(clock.pale, 10) << "the hours' digits are pale on it";
  EXPECT_GT(tool.dark, tool.all / 2) << "the tool pane sits on the dark toolbar";
  EXPECT_GT(tool.pale, 10) << "the tool icon is pale on it";
}

// An edition without themes never lets a theme dress its windows: it shows the built theme
// that is made to be seen that way, so the toolbar's location, gaze and field-of-view texts
// and the clock's date stand out from their LCD faces (Dusk's plain navy on its dark faces
// could not be read).
TEST_F(ThemedWindowsDocument, AnEditionWithoutThemesShowsItsToolbarTextsReadably) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Interface")) GTEST_SKIP() << "no Interface folder in the built data folder";
  ReplaceApplicationAs('k');
  fApp->InstallEventHandlers();
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  RunEventLoopFor(0);
  ASSERT_GT(TThemeManager::GetThemesCount(), 0);
  EXPECT_FALSE(TThemeManager::OverrideBackground());
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  window->Activate();  // an inactive window's clock dims its texts
  fView = dynamic_cast<TOpenGLView*>(window->FindPaneByID('TolG'));
  ASSERT_NE(fView, nullptr);
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  auto light = [](const Pixel& p) { return (30 * p.r + 59 * p.g + 11 * p.b) / 100; };
  // The face is the commonest lightness in the pane; text is what stands well apart from it.
  auto inkOnFace = [&](LPane* pane) {
    SDimension16 size;
    pane->GetFrameSize(size);
    std::vector<int> histogram(256, 0), values;
    const int right = size.width - std::min(20, size.width / 4);  // left of a popup's arrow
    for (SInt16 v = 2; v < size.height - 2; ++v)
      for (SInt16 h = 2; h < right; ++h) {
        const int l = light(At(pane, h, v));
        ++histogram[std::size_t(l)];
        values.push_back(l);
      }
    int face = 0;
    for (int l = 1; l < 256; ++l)
      if (histogram[std::size_t(l)] > histogram[std::size_t(face)]) face = l;
    int ink = 0;
    for (int l : values) ink += std::abs(l - face) > 80 ? 1 : 0;
    return ink;
  };
  auto* clockView = dynamic_cast<LView*>(window->FindPaneByID('EdTi'));
  ASSERT_NE(clockView, nullptr);
  struct Case {
    const char* what;
    LPane* pane;
  };
  for (const Case& c : {Case{"location", window->FindPaneByID('EleS')}, Case{"gaze", window->FindPaneByID('gazD')},
                        Case{"field of view", window->FindPaneByID('fovD')}, Case{"month", clockView->FindPaneByID('Mont')},
                        Case{"AM or PM", clockView->FindPaneByID('amPM')}}) {
    ASSERT_NE(c.pane, nullptr) << c.what;
    EXPECT_GT(inkOnFace(c.pane), 20) << "the " << c.what << " text stands out from its face";
  }
}

}  // namespace
