/*
 * Sets up the world each indicator panel test runs in, and reads the panel back as plain text or
 * row pointers. SetUp points process-wide state (mouse hooks, service objects, folders, equipment
 * lists) at objects the fixture holds, and TearDown points it away again before those objects die.
 * Between the two, a test normally fills the equipment lists, then calls MakeChart, and only then
 * uses the row lookups or Drag, which work on the browser of the latest chart.
 */
#include "IndicatorPanelFixture.h"

#include <filesystem>

#include <SDL.h>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LPushButton.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "tests/support/Text.h"
#include "ui/controls/URegistrarUI.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "platform/EventLoop.h"
#include "scene/TScene.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TGroupHeading.h"
#include "indicators/TEquipmentGroupItem.h"
#include "indicators/TIndicatorItem.h"
#include "indicators/TTextDescriptionItem.h"

namespace indicatorpanel {

namespace {

// The lists are static, so equipment would otherwise carry over from one test to the next. Those
// that AddStandardEquipment fills own their entries, so clearing them also ends pointers such as
// fNewton.
void ClearEquipment() {
  TTelescope::sTelescopes.clear();
  TEyepiece::sEyepieces.clear();
  TCCD::sCCDs.clear();
  TDSLR::sDSLRs.clear();
  TFinderscope::sFinderscopes.clear();
  TBinoculars::sBinoculars.clear();
}

// Searches depth first, testing a row before its children, so the first match in display order
// wins. A null array, as for a row without children, ends that branch.
TDataBrowserItem* FindIn(DataBrowserItemArray* rows, const std::string& name) {
  if (rows == nullptr) return nullptr;
  // These arrays count from 1, so the last valid index is GetCount() itself.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TIndicatorItem*>(row); item != nullptr && Text(item->GetDisplayName()) == name)
      return row;
    if (TDataBrowserItem* found = FindIn(row->GetChildren(), name)) return found;
  }
  return nullptr;
}
}  // namespace


TUserIndicator* NewCircle(const std::string& name, bool shown) {
  auto* circle = new TCircleIndicator(2.0 * kRadiansPerDegree);
  circle->SetIndicatorName(LStr255(name.c_str()));
  circle->SetShown(shown);
  circle->SetIndicatorColour(RGBColor{0xFFFF, 0, 0});
  return circle;
}

void RecordingPanelServices::SendThesePrefsToLumenvault(TValueList* list) {
  // The recorder owns a list built from the argument, appended in the order of sending.
  fSent.push_back(std::make_unique<TValueList>(list));
}

void IndicatorPanelTest::SetUp() {
  scenetest::SceneTest::SetUp();
  // The edit dialogs need no window of the window system.
  LWindow::sMakeSystemWindows = false;
  // Registration is done once per process, however many tests run SetUp.
  static bool registered = false;
  if (!registered) {
    RegisterAllPPClasses();
    RegisterUIClasses();
    TEditIndicatorDialog::RegisterClass();
    UReanimator::InstallWindowMaker();
    registered = true;
  }
  ASSERT_TRUE(InitEventLoop());
  // Events left in the queue by an earlier test must not reach this one.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Saved before the scripted mouse is installed, so that TearDown can put the earlier hooks back.
  fSavedHooks = gOS.GetHooks();
  gOS.SetHooks(&fMouse);
  fWindow->ResizeFrameTo(1100, 1000, false);
  TProduct::SetProduct(&fEdition);  // the product deletes it when replaced
  fFolders = std::make_unique<testsupport::ScopedFolders>("indicator-panel");
  UOptions::ForgetFolders();
  std::filesystem::create_directories(fFolders->DataPath(""));
  ASSERT_TRUE(UOptions::CachePrefsFolder());
  fBrowserServices.fPreferences = &fPreferences;
  TDataBrowserServices::Set(&fBrowserServices);
  TIndicatorPanelServices::Set(&fPanelServices);
  ClearEquipment();
}

void IndicatorPanelTest::TearDown() {
  // The panels and their rows go with the window, before the layers and the equipment they
  // show.
  scenetest::SceneTest::TearDown();
  ClearEquipment();
  // The service objects and the scripted mouse are fixture members, so the global pointers to them
  // are dropped here, before the fixture is destroyed.
  TIndicatorPanelServices::Set(nullptr);
  TDataBrowserServices::Set(nullptr);
  UOptions::ForgetFolders();
  fFolders.reset();
  gOS.SetHooks(fSavedHooks);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  LWindow::sMakeSystemWindows = true;
}

void IndicatorPanelTest::AddStandardEquipment() {
  TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("Newton"), 200.0, 5.0, true));
  TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("Refractor"), 80.0, 6.0));
  // The list holds owning pointers, so this address stays good if the list grows; it is the first
  // entry because SetUp left the list empty.
  fNewton = TTelescope::sTelescopes.front().get();
  TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(LStr255("Plossl 25"), 25.0, 50.0 * kRadiansPerDegree));
  fEyepiece = TEyepiece::sEyepieces.front().get();
  TCCD::sCCDs.push_back(std::make_unique<TCCD>(LStr255("ST-8"), 13.8, 9.2));
  fCCD = TCCD::sCCDs.front().get();
  TDSLR::sDSLRs.push_back(std::make_unique<TDSLR>(LStr255("EOS"), 22.3, 14.9));
  fDSLR = TDSLR::sDSLRs.front().get();
  TBinoculars::sBinoculars.push_back(std::make_unique<TBinoculars>(LStr255("10x50"), 6.5 * kRadiansPerDegree));
}

TIndicatorPanel* IndicatorPanelTest::MakeChart(LView* container) {
  // One handler serves every chart of a test: a second call skips this and only builds a new
  // situation, scene and panel. The members then point to the newest chart, so a test with two
  // keeps the first panel's returned pointer.
  if (fHandler == nullptr) {
    fHandler = new TTelradLH;
    fRegistry->AddLayerHandler(fHandler);
  }
  fSituation = NewSituation();
  fLayer = dynamic_cast<TTelradLayer*>(fSituation->FindLayer(kTelradLayerID));
  fScene = NewScene(fSituation, 400, 300);

  SPaneInfo info = scenetest::PaneOfSize(1000, 640);
  info.visible = true;
  fPanel = new TIndicatorPanel(info, SViewInfo(), nullptr);
  fPanel->PutInside(container != nullptr ? container : fWindow.get());
  // In the window the panel spans 320 to 960 down, inside the height of 1000 given in SetUp; in a
  // container it starts at the top.
  fPanel->PlaceInSuperImageAt(0, container != nullptr ? 0 : 320);
  SPaneInfo browserInfo = scenetest::PaneOfSize(980, 580);
  browserInfo.visible = true;
  browserInfo.paneID = TIndicatorPanel::kBrowserPaneID;
  browserInfo.bindLeft = browserInfo.bindTop = browserInfo.bindRight = browserInfo.bindBottom = true;
  auto* browser = new TDataBrowser(browserInfo, SViewInfo(), LStr255("Indicators"), nullptr);
  browser->PutInside(fPanel);
  browser->PlaceInSuperImageAt(10, 0);
  SPaneInfo addInfo = scenetest::PaneOfSize(140, 22);
  addInfo.visible = true;
  addInfo.paneID = TIndicatorPanel::kAddPaneID;
  fAdd = new LPushButton(addInfo, TIndicatorPanel::kAddPaneID, LStr255("Equipment"));
  fAdd->PutInside(fPanel);
  // The browser ends at 580 and the button spans 610 to 632, so they don't overlap and both fit
  // the panel's height of 640.
  fAdd->PlaceInSuperImageAt(430, 610);
  // The scene is bound only once the browser and the button are inside the panel.
  fPanel->SetScene(fScene);
  fPanel->AddListener(&fSceneSide);
  return fPanel;
}

// Null until MakeChart has run, so the row lookups need a chart first.
TDataBrowser* IndicatorPanelTest::Browser() const { return fPanel != nullptr ? fPanel->GetBrowser() : nullptr; }

std::vector<std::string> IndicatorPanelTest::Rows(TDataBrowserItem* parent) const {
  std::vector<std::string> lines;
  DataBrowserItemArray* rows = parent != nullptr ? parent->GetChildren() : &Browser()->GetItems();
  if (rows == nullptr) return lines;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    // The first cast that succeeds names the row. An unknown type still yields "?", which keeps
    // exactly one line per row; TopRow relies on that.
    if (auto* group = dynamic_cast<TEquipmentGroupItem*>(row))
      lines.push_back(Text(group->GetGroupName()));
    else if (auto* heading = dynamic_cast<TGroupHeading*>(row))
      lines.push_back(Text(heading->fTitle));
    else if (auto* item = dynamic_cast<TIndicatorItem*>(row))
      lines.push_back(Text(item->GetDisplayName()));
    else if (dynamic_cast<TTextDescriptionItem*>(row) != nullptr)
      lines.push_back("[text]");
    else
      lines.push_back("?");
  }
  return lines;
}

// Matches any line Rows gives, headings included, and returns the first of equal titles; FindRow
// matches indicator rows only.
TDataBrowserItem* IndicatorPanelTest::TopRow(const std::string& title) const {
  DataBrowserItemArray& rows = Browser()->GetItems();
  const std::vector<std::string> lines = Rows();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != title) continue;
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(ArrayIndexT(i + 1), row);
    return row;
  }
  return nullptr;
}

TDataBrowserItem* IndicatorPanelTest::FindRow(const std::string& name) const {
  return FindIn(&Browser()->GetItems(), name);
}

void IndicatorPanelTest::Drag(Point from, const std::vector<Point>& through) {
  fWindow->Select();
  // A failed assertion leaves only this function; the calling test is marked failed but runs on.
  ASSERT_TRUE(fMouse.Drag(Browser(), from, through));
}

}  // namespace indicatorpanel
