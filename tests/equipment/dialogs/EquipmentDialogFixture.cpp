/*
 * Sets up and tears down the shared state of the equipment dialog tests and carries out the steps
 * a user would take. SetUp registers the pane classes, installs a product edition, empties the
 * static lists and hooks the announcer and the saved position. TearDown undoes the hooks after the
 * windows are gone. A test fills a list, calls Open with a kind, reaches the editor through Editor
 * and drives it with Click and Type. It then reads panes back through Descriptor, Enabled, Names
 * and Row. The lists, hooks and dialog pointers are statics, so whatever one test leaves in them
 * would reach the next.
 */
#include "EquipmentDialogFixture.h"

#include <algorithm>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDataBaseDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/UEquipmentChanges.h"
#include "equipment/dialogs/URegistrarEquipmentDialogs.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "render/LWindow.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/controls/URegistrarUI.h"
#include "equipment/dialogs/UEquipmentRows.h"

namespace equipmentdialogs {

int EquipmentDialogTest::sListsChanged = 0;

// Keeps only the message's number, in order of arrival, so a test can check both how many came and
// that none did.
void MessageRecorder::ListenToMessage(const TMessage* message) { fMessages.push_back(message->GetMessage()); }

int MessageRecorder::Count(SInt32 number) const { return int(std::count(fMessages.begin(), fMessages.end(), number)); }

// The lists are static and hold their items through owning pointers, so clearing destroys the
// items and leaves a raw pointer a test kept to one dangling.
void ClearEquipment() {
  TTelescope::sTelescopes.clear();
  TEyepiece::sEyepieces.clear();
  TBarlow::sBarlows.clear();
  TFocalReducer::sFocalReducers.clear();
  TFinderscope::sFinderscopes.clear();
  TCCD::sCCDs.clear();
  TDSLR::sDSLRs.clear();
  TBinoculars::sBinoculars.clear();
  TFilters::sFilters.clear();
  TTelescope::sTelescopesDB.clear();
  TEyepiece::sEyepiecesDB.clear();
  TBarlow::sBarlowsDB.clear();
  TFocalReducer::sFocalReducersDB.clear();
  TFinderscope::sFinderscopesDB.clear();
  TCCD::sCCDsDB.clear();
  TDSLR::sDSLRsDB.clear();
  TBinoculars::sBinocularsDB.clear();
}

void EquipmentDialogTest::SetUp() {
  // The dialogs need no window of the window system.
  LWindow::sMakeSystemWindows = false;
  // Class registration lasts for the whole process while SetUp runs before each test, hence the
  // static flag.
  static bool registered = false;
  if (!registered) {
    RegisterAllPPClasses();
    RegisterUIClasses();
    URegistrarEquipmentDialogs::RegisterClasses();
    UReanimator::InstallWindowMaker();
    registered = true;
  }
  fEdition = new Edition;
  TProduct::SetProduct(fEdition);
  // Emptying comes before the counter is zeroed and the announcer set, so nothing it might
  // announce is counted for the test.
  ClearEquipment();
  sListsChanged = 0;
  UEquipmentChanges::SetAnnouncer([]() { ++sListsChanged; });
  fSaved = WindowPosition();
  // A lambda without captures can reach only statics, and fSaved belongs to a fixture object made
  // anew for each test, so the static pointer is aimed at the current one each time.
  static WindowPosition* saved = nullptr;
  saved = &fSaved;
  TEquipmentDialog::sSavedPositionSource = []() { return saved; };
}

void EquipmentDialogTest::TearDown() {
  // Editors and the sheet go with the dialog; any left alone go here.
  delete TEquipmentDialog::sSingleInstance;
  // The loop below ends only because a deleted editor leaves the window list that Editor searches.
  delete TEquipmentDataBaseDialog::sSingleInstance;
  while (TEditGenericEquipmentDialog* editor = Editor()) delete editor;
  // The source points into this fixture, so it is taken away before the fixture dies, but only
  // after the dialogs that may use it are gone.
  TEquipmentDialog::sSavedPositionSource = nullptr;
  UEquipmentChanges::SetAnnouncer(nullptr);
  ClearEquipment();
  TProduct::SetProduct(nullptr);
  LWindow::sMakeSystemWindows = true;
}

// The kinds the tests use are 2 eyepieces, 3 Barlow lenses, 4 focal reducers, 5 finders, 6 CCD
// cameras, 7 digital cameras, 8 binoculars and 9 filters.
TEquipmentDialog* EquipmentDialogTest::Open(long kind) {
  TEquipmentDialog* dialog = TEquipmentDialog::GetInstance();
  if (dialog == nullptr) return nullptr;
  dialog->SetKind(kind);
  dialog->Show();
  dialog->Select();
  return dialog;
}

TEditGenericEquipmentDialog* EquipmentDialogTest::Editor() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* editor = dynamic_cast<TEditGenericEquipmentDialog*>(window)) return editor;
  return nullptr;
}

TEquipmentDataBaseDialog* EquipmentDialogTest::Sheet() { return TEquipmentDataBaseDialog::sSingleInstance; }

// A failed ASSERT leaves only this helper; the calling test runs on, so its later checks may fail
// as a consequence.
void EquipmentDialogTest::Click(LWindow* window, PaneIDT id) {
  ASSERT_NE(window, nullptr);
  auto* button = dynamic_cast<LControl*>(window->FindPaneByID(id));
  ASSERT_NE(button, nullptr) << id;
  button->SimulateHotSpotClick(1);
}

void EquipmentDialogTest::Type(LWindow* window, PaneIDT id, const std::string& text) {
  ASSERT_NE(window, nullptr);
  auto* field = dynamic_cast<LEditText*>(window->FindPaneByID(id));
  ASSERT_NE(field, nullptr) << id;
  // With everything selected, the typed text replaces the old content instead of joining it.
  field->SelectAll();
  field->TypeUTF8(text);
}

std::string EquipmentDialogTest::Descriptor(LWindow* window, PaneIDT id) {
  LPane* pane = window != nullptr ? window->FindPaneByID(id) : nullptr;
  // The marker tells a missing pane from one whose text is empty.
  if (pane == nullptr) return "<no pane>";
  Str255 text;
  pane->GetDescriptor(text);
  // A Str255 holds its length in byte 0 and its characters from byte 1: "7.5" is 3, '7', '.', '5'.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A missing pane gives false just as a disabled one does, so false alone does not prove the pane
// is there.
bool EquipmentDialogTest::Enabled(LWindow* window, PaneIDT id) {
  LPane* pane = window != nullptr ? window->FindPaneByID(id) : nullptr;
  return pane != nullptr && pane->IsEnabledSelf();
}

std::vector<std::string> EquipmentDialogTest::Names(TDataBrowser* browser) {
  std::vector<std::string> names;
  if (browser == nullptr) return names;
  // The item array counts from 1, so the last index is the count itself.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetItems().GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    browser->GetItems().FetchItemAt(i, row);
    const TEquipment* item = UEquipmentRows::EquipmentOf(row);
    names.push_back(item != nullptr ? ToStdString(item->GetName()) : std::string("<not equipment>"));
  }
  return names;
}

// With two rows of the same name the earlier one is returned.
TDataBrowserItem* EquipmentDialogTest::Row(TDataBrowser* browser, const std::string& name) {
  if (browser == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetItems().GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    browser->GetItems().FetchItemAt(i, row);
    const TEquipment* item = UEquipmentRows::EquipmentOf(row);
    if (item != nullptr && ToStdString(item->GetName()) == name) return row;
  }
  return nullptr;
}

}  // namespace equipmentdialogs
