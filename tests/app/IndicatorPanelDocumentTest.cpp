// A new document's sky window carries the field-of-view indicator panel as its fourth side
// tab, bound to the window's scene; the chart's own indicators are saved with the document
// through the panel, and the document, closed and opened again, brings the same indicators
// back into its chart and its panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/system/TMessage.h"
#include "framework/LMultiPanelView.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TTelradLayer.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TIndicatorPanel.h"
#include "app/Editions.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace fs = std::filesystem;

namespace {

// Runs the application with real documents and checks the indicator panel in three ways: its place
// in the sky window, the round trip of a chart's indicators through a saved file, and the message
// a settings change sends out. The fixture initialises the application and puts a counter in place
// of the alert dialog, and its static helpers go from a document to its panel or its indicator
// layer. Tests make or open a document and then take the last entry of the global document list.
// The alert count, the current product and the installed dialog services are program-wide, so they
// are set or reset around the tests.
int gAlertCount = 0;
// Stands in for the alert dialog: it answers with the standard button at once, so an alert does
// not stop a test and shows up only in the count.
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++gAlertCount;
  return UAskUser::kStandardButtonAnswer;
}

// Gives the names in list order, skipping entries that are not TUserIndicator. Each string is
// built from pointer and length, so it does not depend on a terminating zero.
std::vector<std::string> Names(TTelradLayer* layer) {
  std::vector<std::string> names;
  for (TIndicatorBase* indicator : layer->GetUserIndicators())
    if (auto* user = dynamic_cast<TUserIndicator*>(indicator))
      names.emplace_back(reinterpret_cast<const char*>(user->GetIndicatorName().ConstTextPtr()),
                         user->GetIndicatorName().Length());
  return names;
}

class IndicatorPanelDocument : public ApplicationTest {
 protected:
  IndicatorPanelDocument() : ApplicationTest("indicator-panel-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    // Returning here ends only SetUp; the test body still runs, which is why the tests ask
    // StartedUp again.
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
    gAlertCount = 0;
    UAskUser::SetAskUserProc(&CountAlert);
  }
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
    ApplicationTest::TearDown();
    // The folders found for this test's scratch folder go with it.
    UOptions::ForgetFolders();
  }
  // Relies on a new document being appended last to the document list. Its clock is stopped so
  // that sky time does not run on during the test.
  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    document->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
    return document;
  }
  // A panel comes back only if the window has the "Field of View" tab and the scene lists a
  // TIndicatorPanel among its associations. Non-null therefore proves both the tab and the binding
  // to the scene.
  static TIndicatorPanel* PanelOf(TCorvantisDoc* document) {
    auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
    if (tabs == nullptr) return nullptr;
    TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Field of View"));
    if (tab == nullptr) return nullptr;
    for (TSceneAssociationMixin* association : document->GetScene()->GetAssociations())
      if (auto* panel = dynamic_cast<TIndicatorPanel*>(association)) return panel;
    return nullptr;
  }
  static TTelradLayer* LayerOf(TCorvantisDoc* document) {
    return dynamic_cast<TTelradLayer*>(document->GetSituation()->FindLayer(kTelradLayerID));
  }

  // Must stay declared before fFiles, which is initialised from it.
  testsupport::ScratchFolder fFilesFolder{"indicator-panel-documents-files"};
  fs::path fFiles{fFilesFolder.String()};
};

TEST_F(IndicatorPanelDocument, TheSkyWindowHasTheIndicatorPanelAsItsTenthTab) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = NewDocument();
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Field of View"));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab, tabs->GetTabButtonByIndex(10));  // after Solar Weather, before the telescope
  TIndicatorPanel* panel = PanelOf(document);
  ASSERT_NE(panel, nullptr) << "made from its layout and bound to the window's scene";
  EXPECT_EQ(panel->GetScene(), document->GetScene());
  ASSERT_NE(panel->GetBrowser(), nullptr) << "the layout's browser 'DatB'";
  EXPECT_NE(panel->FindPaneByID('AddF'), nullptr);
  EXPECT_GE(panel->GetBrowser()->GetItems().GetCount(), 2u) << "at least the two user-indicator groups";
}

TEST_F(IndicatorPanelDocument, TheChartsIndicatorsComeBackWhenTheDocumentIsOpenedAgain) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = NewDocument();
  TTelradLayer* layer = LayerOf(document);
  ASSERT_NE(layer, nullptr);
  for (const char* name : {"Finder field", "Eyepiece field"}) {
    auto* circle = new TCircleIndicator(0.02);
    circle->SetIndicatorName(LStr255(name));
    circle->SetShown(true);
    layer->GetUserIndicators().push_back(circle);
  }
  // The circles went straight into the layer's list, so the change has to be announced by hand for
  // listeners to learn of it before the save.
  layer->BroadcastMessage(TMessage(msg_IndicatorListsChanged));

  const fs::path path = fFiles / "indicators.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
  // Deleted before the reopening, so that the original cannot be mistaken for the opened document
  // when the last list entry is taken.
  delete document;  // closed, with its window, chart and panel

  fApp->OpenDocument(LFile(path.string()));
  EXPECT_EQ(gAlertCount, 0) << "the document reads without an alert";
  ASSERT_FALSE(TCorvantisDoc::GetDocuments().empty());
  TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().back();
  ASSERT_NE(LayerOf(opened), nullptr);
  // Compares whole lists: a missing, extra or reordered indicator fails, not just a wrong name.
  EXPECT_EQ(Names(LayerOf(opened)), (std::vector<std::string>{"Finder field", "Eyepiece field"}));
  TIndicatorPanel* panel = PanelOf(opened);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetIndicatorLayer(), LayerOf(opened));
  delete opened;
}

// What a dome controller would send to its render machines.
class RecordedDomeMessages : public TPreferencesDialogServices {
 public:
  // Records one entry for each message that has a third list and ignores the rest. The entry is
  // true only if the boolean is found in the list and is set; a missing value gives false.
  void SendDomeMessage(const TDomeMessage& message) override {
    unsigned char carries = 0;
    if (message.third != nullptr) fCarriedIndicators.push_back(message.third->GetBoolean(10159, 21, carries) && carries);
  }
  std::vector<bool> fCarriedIndicators;
};

TEST_F(IndicatorPanelDocument, AnIndicatorChangedOnALiveDomeControllerReachesTheRenderMachines) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = NewDocument();
  TIndicatorPanel* panel = PanelOf(document);
  ASSERT_NE(panel, nullptr);
  // Kept so that the end of the test can put the same services object back.
  TPreferencesDialogServices& installed = TPreferencesDialogServices::Get();
  RecordedDomeMessages recorded;
  TPreferencesDialogServices::Set(&recorded);
  struct Case {
    char edition;
    bool live;
    bool sends;
  };
  // Edition and live flag are both needed: 'p' with the flag on sends nothing, 'd' with it off
  // sends nothing, and only 'd' with it on sends.
  const Case kCases[] = {{'p', true, false}, {'d', false, false}, {'d', true, true}};
  for (const Case& c : kCases) {
    // The product changes under a panel that already exists, so the panel has to consult the
    // edition when the message arrives, not when it is made.
    TProduct::SetProduct(MakeEditionProfile(c.edition).release());
    fApp->fLiveRenderCommunication = c.live ? 1 : 0;
    recorded.fCarriedIndicators.clear();
    const TMessage changed(msg_IndicatorSettingsChanged);
    // Handed directly to the panel, once per case, so a sending case must record exactly one
    // entry.
    panel->ListenToMessage(&changed);
    if (c.sends) {
      // Asserted, not merely expected, because the next check reads element 0.
      ASSERT_EQ(recorded.fCarriedIndicators.size(), 1u) << c.edition;
      EXPECT_TRUE(recorded.fCarriedIndicators[0]) << "the list says it carries the indicators";
    } else {
      EXPECT_TRUE(recorded.fCarriedIndicators.empty()) << c.edition << (c.live ? " live" : "");
    }
  }
  fApp->fLiveRenderCommunication = 0;
  TProduct::SetProduct(MakeEditionProfile('p').release());
  TPreferencesDialogServices::Set(&installed);
}

}  // namespace
