// The info panel in a sky window: what brings an object into it, which copy it keeps, when
// its value column is recomputed, the open state of its headings, and its text export.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "scene/TScene.h"
#include "scene/TSceneInfoPanel.h"
#include "scene/TScenePreferences.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionMessage.h"
#include "selection/TSpotSelection.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoGroup.h"
#include "info/TInfoPanel.h"
#include "info/TSingleLineAtomItem.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "framework/UControlAppearance.h"
#include "foundation/geometry/FRect.h"
#include "ui/browser/TColumnInfo.h"
#include "tests/info/InfoSkyFixture.h"
#include "tests/support/PythonText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "render/LWindow.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TDataBrowserServices.h"

namespace infotest {
namespace {

using findtest::UpperName;

// A row whose value counts how often it is asked for; the value is the date's day.
class CountingAtom : public TInfoAtom {
 public:
  CountingAtom(UInt32 type, UInt32 group, TSituation* situation, int* count)
      : TInfoAtom(type, group, LStr255("Counted")), fSituation(situation), fCount(count) {}
  void GetDescriptorString(LStr255& out, TScene*, bool) override {
    ++*fCount;
    out.Assign(fSituation->GetTime()->GetJulianDate(), 1, 3);
  }
  bool GetHasDynamicDescriptor() override { return true; }

 private:
  TSituation* fSituation;
  int* fCount;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using InfoPanel = InfoSky;

TEST_F(InfoPanel, TheSkyWindowsOwnPanelIsItsScenesAndStartsOnTheMoon) {
  EXPECT_EQ(TSceneInfoPanel::InfoPanelOf(fScene), fInfo);
  ASSERT_NE(fInfo->GetCurrentChoice(), nullptr);
  EXPECT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "MOON");
  LStr255 name;
  fInfo->GetShownObjectName(name);
  EXPECT_EQ(Text(name), "Moon");
}

// Every row's title shows whole, at the panel's width and at its narrowest: a title wider
// than its column ("Constellation common name:", "Declination of date:") is broken at its
// spaces onto further lines, each within the column, and its row grows by 13 pixels a line
// (and 2 below), while its value keeps the first line. The title column keeps half the
// width.
TEST_F(InfoPanel, TitlesWiderThanTheirColumnGoOnFurtherLinesAndTheirRowGrows) {
  TInfoBrowser* browser = fInfo->GetInfoBrowser();
  struct Case {
    const char* object;
    SInt16 browserWidth;  // pixels
  };
  // 276: the browser of the panel's factory width of 300; 219: of its narrowest, 243.
  const Case kCases[] = {{"Moon", 276}, {"Sirius", 276}, {"Moon", 219}, {"Mars", 219}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.object) + " at " + std::to_string(c.browserWidth));
    browser->ResizeFrameBy(SInt16(c.browserWidth - browser->GetFrameWidth()), 0, false);
    ASSERT_EQ(browser->GetFrameWidth(), c.browserWidth);
    EXPECT_EQ(browser->FindColumn(TInfoBrowser::kTitleColumn)->GetCurrentWidth(), c.browserWidth / 2);
    std::unique_ptr<TSelection> object(Find(c.object));
    ASSERT_NE(object, nullptr);
    fInfo->ShowInfo(object.get(), false);

    int wrapped = 0;
    for (const Row& shown : Rows()) {
      auto* row = dynamic_cast<TSingleLineAtomItem*>(RowOfType(shown.type));
      if (row == nullptr || shown.kind == "group") continue;
      const std::string title = Text(row->GetTitleText());
      const std::vector<LStr255>& lines = row->GetTitleLines();
      ASSERT_FALSE(lines.empty()) << title;
      std::string joined;
      for (const LStr255& line : lines) {
        if (!joined.empty()) joined += ' ';
        joined += Text(line);
        if (Text(line).find(' ') != std::string::npos) {
          EXPECT_LE(UControlAppearance::TextWidth(line), row->GetTitleWidth()) << Text(line) << " of " << title;
        }
      }
      EXPECT_EQ(joined, title) << "the whole title";
      const SInt16 further = SInt16(lines.size() - 1);
      EXPECT_EQ(row->GetLineHeight(FRect()),
                further == 0 ? row->GetOneLineHeight() : row->GetOneLineHeight() + 13 * further + 2)
          << title;
      if (further > 0) ++wrapped;

      // A value shown as text stays on the first line: out of the row's whole cell it keeps
      // a band as high as a one-line row (a button draws itself at the top of its cell).
      LStr255 value;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect cell(0.0f, 0.0f, float(row->GetLineHeight(FRect())), 100.0f);
      if (row->GetItemDescriptor(TInfoBrowser::kValueColumn, value, font, truncation, cell, justification) ==
          TDataBrowserItem::kSupplied) {
        EXPECT_FLOAT_EQ(cell.bottom - cell.top, float(row->GetOneLineHeight())) << title;
      }
    }
    EXPECT_GT(wrapped, 0) << "some titles are wider than half the panel";
  }
}

// The Moon's rows run far below a short panel's foot: the browser sits in a scroller whose
// bar, and the wheel over the rows, reach the last of them.
TEST_F(InfoPanel, RowsBelowThePanelsFootAreReachedByTheBarAndTheWheel) {
  TInfoBrowser* browser = fInfo->GetInfoBrowser();
  fInfo->ResizeFrameBy(0, -300, false);
  auto* scroller = dynamic_cast<LScrollerView*>(browser->GetSuperView());
  ASSERT_NE(scroller, nullptr) << "the browser sits in a scroller";
  ASSERT_EQ(scroller->GetScrollingView(), browser);
  scroller->AdjustScrollBars();
  SDimension16 frame;
  browser->GetFrameSize(frame);
  SDimension32 image;
  browser->GetImageSize(image);
  ASSERT_GT(image.height, frame.height) << "the Moon's rows are taller than the panel";
  LScrollBar* bar = scroller->GetVerticalBar();
  EXPECT_EQ(bar->GetMaxValue(), image.height - frame.height);

  // Two notches of the wheel over the rows, as the window hands it on, move them up.
  Rect port;
  browser->CalcPortFrameRect(port);
  const Point middle{SInt16((port.top + port.bottom) / 2), SInt16((port.left + port.right) / 2)};
  fInfo->GetWindow()->HandleScrollWheel(middle, 0, 1, -2);
  EXPECT_GT(browser->GetFrameInImage().v, 0);
  EXPECT_EQ(bar->GetValue(), browser->GetFrameInImage().v) << "the bar follows";

  // The bar at its foot shows the last row whole.
  bar->SetValue(bar->GetMaxValue());
  EXPECT_EQ(browser->GetFrameInImage().v, image.height - frame.height);
  DataBrowserItemArray& rows = browser->GetItems();
  TDataBrowserItem* last = nullptr;
  rows.FetchItemAt(ArrayIndexT(rows.GetCount()), last);
  while (last != nullptr && last->IsExpanded() && last->GetNumberOfChildren() > 0)
    last->GetChildren()->FetchItemAt(ArrayIndexT(last->GetChildren()->GetCount()), last);
  ASSERT_NE(last, nullptr);
  VRect bounds;
  ASSERT_TRUE(browser->GetImageItemBounds(last, bounds));
  EXPECT_LE(bounds.bottom, browser->GetFrameInImage().v + frame.height);
  EXPECT_GE(bounds.top, browser->GetFrameInImage().v);
}

TEST_F(InfoPanel, ShowingTheSameObjectAgainKeepsItsCopyAndNullKeepsTheChoice) {
  std::unique_ptr<TSelection> sirius(Find("Sirius"));
  ASSERT_NE(sirius, nullptr);
  fInfo->ShowInfo(sirius.get(), false);
  TSelection* copy = fInfo->GetCurrentChoice();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, sirius.get()) << "the panel keeps a copy of its own";
  std::unique_ptr<TSelection> again(Find("Sirius"));
  fInfo->ShowInfo(again.get(), false);
  EXPECT_EQ(fInfo->GetCurrentChoice(), copy);
  fInfo->ShowInfo(nullptr, false);
  EXPECT_EQ(fInfo->GetCurrentChoice(), copy);
  std::unique_ptr<TSelection> mars(Find("Mars"));
  fInfo->ShowInfo(mars.get(), false);
  EXPECT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "MARS");
}

TEST_F(InfoPanel, TheInfoItemOfAnObjectsContextualMenuShowsItHere) {
  std::unique_ptr<TSelection> sirius(Find("Sirius"));
  ASSERT_NE(sirius, nullptr);
  EXPECT_TRUE(sirius->DoContextualPopup(fScene, 1006));
  ASSERT_NE(fInfo->GetCurrentChoice(), nullptr);
  EXPECT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "SIRIUS");
}

TEST_F(InfoPanel, ADoubleClickInTheSkyShowsTheSelectedObjectHere) {
  std::unique_ptr<TSelection> mars(Find("Mars"));
  ASSERT_NE(mars, nullptr);
  // Selected without the message the panel follows, as a first click's selection would be
  // for a panel that does not follow it.
  fInfo->SetUserCon(kSceneInfoPanelUserCon);
  fSituation->AddSelection(mars.get(), true, true);
  std::unique_ptr<TSelection> moon(Find("Moon"));
  fInfo->ShowInfo(moon.get(), false);
  ASSERT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "MOON");
  const SInt16 clicks = LPane::sClickCount;
  LPane::sClickCount = 2;
  SMouseDownEvent press;
  press.whereLocal = Point{150, 200};
  press.wherePort = press.whereLocal;
  press.macEvent.what = mouseDown;
  press.macEvent.when = TickCount();
  fScene->ClickSelf(press);
  LPane::sClickCount = clicks;
  EXPECT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "MARS");
}

TEST_F(InfoPanel, FollowsTheSelectionMessageOnlyWithAUserConstant) {
  std::unique_ptr<TSelection> sirius(Find("Sirius"));
  const TSelectionMessage made(msg_SituationSelectionMade, sirius.get(), fSituation);
  fInfo->SetUserCon(0);
  fInfo->ListenToMessage(&made);
  EXPECT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "MOON");
  fInfo->SetUserCon(kSceneInfoPanelUserCon);
  // The situation's own message when an object is selected.
  fSituation->AddSelection(sirius.get(), true, false);
  EXPECT_EQ(UpperName(fInfo->GetCurrentChoice(), fSituation), "SIRIUS");
}

// The value column is computed once per state of the situation: changes mark it, the frame
// that follows recomputes it, and frames with nothing changed recompute nothing.
TEST_F(InfoPanel, RecomputesValuesOnlyAfterAChangeAndThenOncePerFrame) {
  const bool automatic = gScenePreferences.fInfoPanelAutoRefresh;
  gScenePreferences.fInfoPanelAutoRefresh = true;
  int count = 0;
  auto* atoms = new TArray<TInfoAtom*>;
  atoms->AddItem(new CountingAtom(6700, 8, fSituation, &count));
  TInfoBrowser* browser = fInfo->GetInfoBrowser();
  browser->SetInfoAtoms(atoms, nullptr);
  const TMessage drew(msg_SceneDrewFrame, 0);
  browser->Draw(nullptr);
  const int first = count;
  EXPECT_EQ(first, 1) << "the first drawing computes the value";
  browser->Draw(nullptr);
  fSituation->ListenToMessage(&drew);
  EXPECT_EQ(count, first) << "redrawing and frames without a change compute nothing";

  fSituation->GetTime()->SetJulianDate(kJulianDate + 0.5);
  EXPECT_TRUE(fInfo->IsRefreshPending());
  EXPECT_EQ(count, first) << "a change only marks the column";
  fSituation->ListenToMessage(&drew);
  EXPECT_EQ(count, first + 1);
  EXPECT_FALSE(fInfo->IsRefreshPending());
  fSituation->ListenToMessage(&drew);
  browser->Draw(nullptr);
  EXPECT_EQ(count, first + 1);

  // With automatic refresh off a change waits for the refresh button or command 4080.
  gScenePreferences.fInfoPanelAutoRefresh = false;
  Boolean enabled = false, usesMark = true;
  UInt16 mark = 1;
  Str255 name{};
  fInfo->FindCommandStatus(cmd_RefreshInfoNow, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(usesMark);
  fSituation->GetTime()->SetJulianDate(kJulianDate + 1.0);
  fSituation->ListenToMessage(&drew);
  EXPECT_EQ(count, first + 1) << "the column stays as it was";
  const TMessage now(msg_InfoRefreshNow, 0);
  fInfo->ListenToMessage(&now);
  fSituation->ListenToMessage(&drew);
  EXPECT_EQ(count, first + 2);
  fSituation->GetTime()->SetJulianDate(kJulianDate + 2.0);
  EXPECT_TRUE(fInfo->ObeyCommand(cmd_RefreshInfoNow, nullptr));
  EXPECT_EQ(count, first + 3) << "the command refreshes at once";
  gScenePreferences.fInfoPanelAutoRefresh = true;
  fInfo->FindCommandStatus(cmd_RefreshInfoNow, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  gScenePreferences.fInfoPanelAutoRefresh = automatic;
  fSituation->GetTime()->SetJulianDate(kJulianDate);
}

class PreferencesServices : public TDataBrowserServices {
 public:
  TValueList* GetPreferences() override { return &fPreferences; }
  TValueList fPreferences{static_cast<unsigned char>(1), 2L};
};

TEST_F(InfoPanel, HeadingsOpenAsTheUserLeftThemThroughThePreferences) {
  PreferencesServices services;
  TDataBrowserServices::Set(&services);
  std::unique_ptr<TSelection> sirius(Find("Sirius"));
  fInfo->ShowInfo(sirius.get(), false);
  auto headings = [this] {
    std::map<std::string, bool> open;
    DataBrowserItemArray& rows = fInfo->GetInfoBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      if (auto* group = dynamic_cast<TInfoGroup*>(row)) open[Text(group->GetTitle())] = group->IsExpanded();
    }
    return open;
  };
  std::map<std::string, bool> before = headings();
  ASSERT_TRUE(before.count("Position in the sky"));
  EXPECT_TRUE(before["Position in the sky"]) << "headings start open";
  DataBrowserItemArray& rows = fInfo->GetInfoBrowser()->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* group = dynamic_cast<TInfoGroup*>(row); group != nullptr && Text(group->GetTitle()) == "Position in the sky")
      group->SetContainerOpen(false);
  }
  unsigned char stored = 1;
  ASSERT_TRUE(services.fPreferences.GetBoolean(LStr255("InfoGroupOpen_Position in the sky"), stored));
  EXPECT_EQ(stored, 0);
  // Another object's rows: the heading of that title opens as it was left.
  std::unique_ptr<TSelection> mars(Find("Mars"));
  fInfo->ShowInfo(mars.get(), false);
  std::map<std::string, bool> after = headings();
  EXPECT_FALSE(after["Position in the sky"]);
  for (const auto& [title, open] : after) {
    if (title != "Position in the sky") {
      EXPECT_TRUE(open) << title;
    }
  }
  TDataBrowserServices::Set(nullptr);
}

TEST_F(InfoPanel, ExportsTheSceneLinesAnEmptyLineThenTheObjectsLinesWithoutButtons) {
  testsupport::ScratchFolder folder;
  ScriptedFilePanels panels;
  std::unique_ptr<TSelection> sirius(Find("Sirius"));
  fInfo->ShowInfo(sirius.get(), false);
  LStr255 proposed;
  fInfo->GetExportFileName(proposed);
  EXPECT_EQ(Text(proposed), "Info Sirius.txt");
  const std::string path = folder.PathTo("Sirius.txt");
  panels.QueueChoice(path);
  ASSERT_TRUE(fInfo->ExportInfoToTextFile());
  const std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end with a line feed";
  const std::size_t gap = text.find("\n\n");
  ASSERT_NE(gap, std::string::npos) << "an empty line parts the scene from the object";
  const std::string scene = text.substr(0, gap + 1), object = text.substr(gap + 2);
  EXPECT_NE(scene.find("Date"), std::string::npos);
  EXPECT_NE(object.find(":\t"), std::string::npos);
  EXPECT_NE(object.find("Sirius"), std::string::npos);
  // Every line is "title:<tab>value"; the button rows are not there.
  const auto lines = testsupport::PythonReadsUTF8Lines(path);
  ASSERT_TRUE(lines.has_value()) << "UTF-8 another program reads";
  for (const std::string& line : *lines) {
    if (!line.empty()) {
      EXPECT_NE(line.find(":\t"), std::string::npos) << line;
    }
    EXPECT_EQ(line.find("Export"), std::string::npos) << line;
    EXPECT_EQ(line.find("Look up"), std::string::npos) << line;
  }
  EXPECT_FALSE(std::filesystem::exists(path + LFile::GetTempExtension()));
}

// A name with accents reads as it shows, and its line is not cut at 255 bytes.
TEST_F(InfoPanel, ExportedNamesKeepTheirAccentsAndTheirWholeLine) {
  testsupport::ScratchFolder folder;
  ScriptedFilePanels panels;
  // "Étoile à Gömböc" in Mac Roman (É 0x83, à 0x88, ö 0x9A), then 235 x's.
  const std::string name = std::string("\x83toile \x88 G\x9Amb\x9A" "c") + std::string(235, 'x');
  auto spot = std::make_unique<TSpotSelection>(TPolar(0.5, 0.2, 1.0), kJ2000Coordinates);
  spot->SetName(LStr255(name.c_str()));
  fInfo->ShowInfo(spot.get(), false);
  const std::string path = folder.PathTo("Spot.txt");
  panels.QueueChoice(path);
  ASSERT_TRUE(fInfo->ExportInfoToTextFile());
  const auto lines = testsupport::PythonReadsUTF8Lines(path);
  ASSERT_TRUE(lines.has_value());
  const std::string shown = "\u00C9toile \u00E0 G\u00F6mb\u00F6c" + std::string(235, 'x');
  bool found = false;
  for (const std::string& line : *lines) {
    const std::size_t at = line.find(shown);
    if (at == std::string::npos) continue;
    found = true;
    EXPECT_GT(line.size(), 255u);
    EXPECT_EQ(line.substr(at), shown) << "the whole name ends the line";
  }
  EXPECT_TRUE(found) << "a line holds the whole name";
  fInfo->ShowInfo(nullptr, false);
}

int sAlerts = 0;
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++sAlerts;
  return UAskUser::kStandardButtonAnswer;
}

TEST_F(InfoPanel, AFailedExportIsReportedAndLeavesTheOldFileWhole) {
  testsupport::ScratchFolder folder;
  ScriptedFilePanels panels;
  sAlerts = 0;
  UAskUser::SetAskUserProc(&CountAlert);
  const std::string path = folder.PathTo("Old.txt");
  std::ofstream(path) << "old";
  // A folder (not empty) where the temporary file would be written: the export cannot be
  // written there.
  const std::string temporary = path + LFile::GetTempExtension();
  std::filesystem::create_directory(temporary);
  std::ofstream(temporary + "/inside") << "x";
  panels.QueueChoice(path);
  EXPECT_FALSE(fInfo->ExportInfoToTextFile());
  EXPECT_EQ(sAlerts, 1);
  EXPECT_EQ(ReadFile(path), "old");
  // A cancelled dialog writes nothing and says nothing.
  panels.QueueCancel();
  EXPECT_FALSE(fInfo->ExportInfoToTextFile());
  EXPECT_EQ(sAlerts, 1);
  UAskUser::SetAskUserProc(nullptr);
}

}  // namespace
}  // namespace infotest
