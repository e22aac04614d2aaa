// The equipment dialog in the running program: its menu command (4550) opens the one dialog
// on the telescope page; a telescope made there with New and OK reaches the user's list and
// the open sky window's field-of-view indicators, and deleting it takes its indicators away
// again.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TEyepiece.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// Brings the application to the point where it can obey commands, without running its event loop.
// The dialog lives behind a static pointer that outlasts a test, so the fixture has to take it
// down itself.
class EquipmentDialogDocument : public ApplicationTest {
 protected:
  EquipmentDialogDocument() : ApplicationTest("equipment-dialog-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    // A plain return from SetUp does not stop the test body from running, which is why the test
    // repeats this check before it touches fApp.
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }
  void TearDown() override {
    // A test that stops at a failed assertion leaves the dialog open. After Done the pointer is
    // null, and the delete does nothing.
    delete TEquipmentDialog::sSingleInstance;
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }
  // A missing pane and a pane that is no LControl both fail at the second assertion, since the
  // cast gives null for either. A failed assertion leaves only this helper; the caller carries on.
  static void Click(LWindow* window, PaneIDT id) {
    ASSERT_NE(window, nullptr);
    auto* control = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(control, nullptr) << id;
    control->SimulateHotSpotClick(1);
  }
  // Finds the editor by its type among the open windows: the first match, or null when none is
  // open.
  static TEditGenericEquipmentDialog* Editor() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* editor = dynamic_cast<TEditGenericEquipmentDialog*>(window)) return editor;
    return nullptr;
  }
};

TEST_F(EquipmentDialogDocument, TheMenuCommandOpensTheDialogAndItsChangesReachTheIndicators) {
  if (!StartedUp()) return;
  fApp->MakeNewDocument();
  TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
  document->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  auto* layer = dynamic_cast<TTelradLayer*>(document->GetSituation()->FindLayer(kTelradLayerID));
  ASSERT_NE(layer, nullptr);
  // One eyepiece, so that every telescope brings an indicator.
  TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(LStr255("Plossl 25")));
  // The eyepiece went straight into the list, so the indicators are rebuilt by hand before the
  // baseline is counted. Otherwise its own share could pass for the new telescope's.
  layer->CreateIndicatorsFromEquipmentList();
  const std::size_t before = layer->GetEquipmentIndicators().size();
  const std::size_t telescopes = TTelescope::sTelescopes.size();

  ASSERT_TRUE(fApp->ObeyCommand(4550, nullptr));
  TEquipmentDialog* dialog = TEquipmentDialog::sSingleInstance;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(dialog->GetKind(), 1);
  ASSERT_TRUE(fApp->ObeyCommand(4550, nullptr));
  EXPECT_EQ(TEquipmentDialog::sSingleInstance, dialog) << "one dialog";

  Click(dialog, TEquipmentDialog::kNewButton);
  TEditGenericEquipmentDialog* editor = Editor();
  ASSERT_NE(editor, nullptr);
  auto* name = dynamic_cast<LEditText*>(editor->FindPaneByID(TEditGenericEquipmentDialog::kNamePane));
  ASSERT_NE(name, nullptr);
  // With the whole text selected, typing replaces whatever name the editor proposed.
  name->SelectAll();
  name->TypeUTF8("Newton 200");
  Click(editor, 900);
  ASSERT_EQ(TTelescope::sTelescopes.size(), telescopes + 1);
  // The list owns the telescope. This pointer serves to recognise its row and must not be followed
  // once Delete has been clicked.
  TTelescope* added = TTelescope::sTelescopes.back().get();
  EXPECT_GT(layer->GetEquipmentIndicators().size(), before) << "the indicators were rebuilt with the new telescope";
  const std::size_t withNew = layer->GetEquipmentIndicators().size();

  // The new telescope's row, selected and deleted: its indicators go again.
  TDataBrowser* browser = dialog->GetDataBrowser();
  TDataBrowserItem* addedRow = nullptr;
  // Items are numbered from 1, so the count itself is the last valid index.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetItems().GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    browser->GetItems().FetchItemAt(i, row);
    if (UEquipmentRows::EquipmentOf(row) == added) addedRow = row;
  }
  ASSERT_NE(addedRow, nullptr);
  EXPECT_GT(withNew, before);
  browser->SelectItem(addedRow);
  Click(dialog, TEquipmentDialog::kDeleteButton);
  EXPECT_EQ(TTelescope::sTelescopes.size(), telescopes);
  EXPECT_EQ(layer->GetEquipmentIndicators().size(), before);
  Click(dialog, TEquipmentDialog::kDoneButton);
  EXPECT_EQ(TEquipmentDialog::sSingleInstance, nullptr);
  // The layer was reached through this document's situation, so the document goes only after the
  // last look at the indicators.
  delete document;
}

}  // namespace
