/*
 * Runs the preferences window against a scratch resources folder, with a real application object
 * and event loop but no system windows. SetUp fills the folder first, then registers classes,
 * starts the application and installs the recording services and a default edition. Tests create
 * their own dialogs and examine them with the helpers here. What the window asks for ends up in
 * the services' fLog and fSent, where ListText has flattened value lists to strings that can be
 * compared directly. TearDown destroys the windows before the things they depend on.
 */
#include "tests/panels/preferences/PreferencesFixture.h"

#include <fstream>

#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/preferences/TDelayedPreferencesOpener.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/URegistrarPreferences.h"
#include "platform/EventLoop.h"
#include "platform/Handles.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;

namespace prefstest {

// A null list gives an empty string, so a message without one can still be recorded. The bytes are
// copied out by the handle's size, before the local stream goes away.
std::string ListText(const TValueList* list) {
  if (list == nullptr) return "";
  LHandleStream stream;
  const_cast<TValueList*>(list)->WriteSelf(stream, 32767, 0);
  Handle h = stream.GetDataHandle();
  return h == nullptr ? std::string() : std::string(*h, std::size_t(GetHandleSize(h)));
}

void RecordingServices::WritePrefsToValueList(TValueList& list) {
  fLog.push_back("write");
  // Leaves a recognisable height: a test that finds 321 in the list knows this call filled it.
  list.SetInt16(LStr255("PreferenceDialogHeight"), 321, 1);
}

void RecordingServices::GetRenderMachineHost(LStr255& host) { host = LStr255(fHost.c_str()); }

void RecordingServices::SendDomeMessage(const TDomeMessage& message) {
  // The host must not be null, since its first byte is read as the length of the text after it.
  // Either list may be null.
  fSent.push_back(Sent{std::string(reinterpret_cast<const char*>(message.host + 1), message.host[0]), message.port,
                       message.replyPort, ListText(message.first), ListText(message.third)});
}

void RecordingServices::SendCommandsThroughDocument(const TValueList& commands) {
  // Shares fSent with the dome messages, so the order across both routes is kept. The host
  // "(document)" and zero ports tell these entries apart.
  fSent.push_back(Sent{"(document)", 0, 0, ListText(&commands), ""});
}

void PreferencesTest::SetUp() {
  fScratch = std::make_unique<testsupport::ScratchFolder>("prefsdialog");
  fFolder = fScratch->Path();
  const fs::path source = fs::path(testsupport::SourceFolder()) / "resources";
  // copy_file does not create missing folders, so these must exist before the copying starts.
  for (const char* folder : {"layouts", "strings", "menus"}) fs::create_directories(fFolder / folder);
  for (int id : {4000, 4005, 4007, 4009, 4010, 4020, 4025, 4050, 4060}) {
    const std::string name = std::to_string(id) + ".txt";
    fs::copy_file(source / "layouts" / name, fFolder / "layouts" / name);
    // Each of these IDs needs both a layout and a menu file; a missing source file throws and
    // fails the test.
    fs::copy_file(source / "menus" / name, fFolder / "menus" / name);
  }
  for (int id : {3035, 3036, 3037}) {
    const std::string name = std::to_string(id) + ".txt";
    fs::copy_file(source / "layouts" / name, fFolder / "layouts" / name);
  }
  for (int id : {3037, 10030, 10032, 10070, 10150, 10193, 10194}) {
    const std::string name = std::to_string(id) + ".txt";
    fs::copy_file(source / "strings" / name, fFolder / "strings" / name);
  }
  // The pages: plain views of their own heights.
  for (int id = 4100; id <= 4124; ++id) {
    std::ofstream(fFolder / "layouts" / (std::to_string(id) + ".txt"))
        << "object 'view'\n  pane id=" << id << " size=520," << PageHeight(id) << " at=0,0\n  view image=520,"
        << PageHeight(id) << "\n";
  }
  SetResourcesFolder(fFolder.string());
  RegisterAllPPClasses();
  RegisterPreferencesClasses();
  UReanimator::InstallWindowMaker();
  LWindow::sMakeSystemWindows = false;
  LCommander::ForceTargetSwitch(nullptr);
  // A failure here skips the rest of SetUp and the test body, but TearDown still runs, so it has
  // to cope with fApp being null.
  ASSERT_TRUE(InitEventLoop());
  fApp = std::make_unique<LCarbonApp>();
  fApp->InstallEventHandlers();
  LCommander::SwitchTarget(fApp.get());
  TPreferencesDialogServices::Set(&fServices);
  // This static outlives a test, so the previous test's choice would otherwise carry over.
  TPreferenceDialog::sLastMenuItem = 1;
  // Only a default: a test can call UseEdition again before it opens a dialog.
  UseEdition('p', true, 4010);
}

// Windows are deleted while the application, services and edition still exist. The loop over the
// window list ends because a deleted window leaves that list.
void PreferencesTest::TearDown() {
  UModalDialogs::SetShownProc(nullptr);
  delete TDelayedPreferencesOpener::sOnlyInstance;
  while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  delete TPreferenceDialog::sServerPrefs;
  TPreferenceDialog::sServerPrefs = nullptr;
  TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
  TPreferenceDialog::sIsHeadsUpDisplayPage = nullptr;
  TPreferencesDialogServices::Set(nullptr);
  // The application was made the target in SetUp, so the target is cleared before the object is
  // destroyed.
  LCommander::ForceTargetSwitch(nullptr);
  fApp.reset();
  LWindow::sMakeSystemWindows = true;
  TProduct::SetProduct(nullptr);
  SetResourcesFolder("");
  // Released last, once the resources folder setting no longer points into it.
  fScratch.reset();
}

// The returned pointer lets a test set fDriftmark or fLive, which the constructor does not take.
Edition* PreferencesTest::UseEdition(char letter, bool cobalt, SInt16 layout) {
  auto* edition = new Edition(letter, cobalt, layout);
  TProduct::SetProduct(edition);
  return edition;
}

SInt32 PreferencesTest::PageShown(TPreferenceDialog* dialog) {
  LMultiPanelView* pages = dialog->GetPages();
  // -1 means the dialog has no page view, which no real index can be confused with.
  return pages != nullptr ? pages->GetCurrentIndex() : -1;
}

SInt16 PreferencesTest::WindowHeight(TPreferenceDialog* dialog) {
  SDimension16 size;
  dialog->GetFrameSize(size);
  return size.height;
}

void PreferencesTest::AnswerSheet(TPreferenceDialog* dialog, PaneIDT button) {
  LWindow* sheet = dialog->GetSheet();
  ASSERT_NE(sheet, nullptr);
  auto* control = dynamic_cast<LControl*>(sheet->FindPaneByID(button));
  ASSERT_NE(control, nullptr);
  control->SimulateHotSpotClick(1);
  // One idle pass after the click lets work put off until idle time run before the test checks the
  // result.
  fApp->DoIdleWork();
}

}  // namespace prefstest
