/*
 * Puts one preference page inside a dialog, changes its controls and captures what the page sends
 * out as plain text. OpenPage creates the dialog and page, then helpers such as Set and Slide find
 * a pane by ID and change it. The recording services turn each list they are handed into a string
 * map, and Stored looks in the newest one. The services' fRecord is the shared state, keyed by the
 * names that Key looks up. SetUp has to run before OpenPage, and a page has to be open before a
 * control helper is called, because the helpers search fPage.
 */
#include "tests/panels/preferences/PrefPanelFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "foundation/files/LHandleStream.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "tests/support/BuildFolders.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace prefpaneltest {

std::string Key(SInt16 list, SInt16 index) {
  const LStr255 name(list, index);
  return ToStdString(name);
}

// A name that occurs twice keeps its later value, since the map assignment overwrites. The order
// of the list is lost.
std::map<std::string, std::string> Pairs(const TValueList& list) {
  std::map<std::string, std::string> pairs;
  for (const TValuePair* pair : list.GetPairs()) {
    LStr255 name, value;
    pair->GetLabel(name);
    pair->GetValue(value);
    pairs[ToStdString(name)] =
        ToStdString(value);
  }
  return pairs;
}

// Each list is kept whole in fReads, with its mark at the same index in fReadMarks, and is also
// merged into fRecord. A key missing from this list therefore keeps the value an earlier list gave
// it.
void RecordingServices::ReadPrefsFromValueList(TValueList& list) {
  fReads.push_back(Pairs(list));
  fReadMarks.push_back(list.fRecording != 0);
  for (const auto& [name, value] : fReads.back()) fRecord[name] = value;
  // Indexing the map adds an empty entry when the key is absent, which counts as night viewing
  // off. Only the exact text "Yes" turns it on.
  fNightViewing = fRecord[Key(10108, 112)] == "Yes";
}

void RecordingServices::WritePrefsToValueList(TValueList& list) {
  for (const auto& [name, value] : fRecord) list.Set(LStr255(name.c_str()), value, 0);
}

// When the key is unknown, value is left untouched, so the caller's default survives.
bool RecordingServices::GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value) {
  const auto it = fRecord.find(Key(list, index));
  if (it == fRecord.end()) return false;
  value = LStr255(it->second.c_str());
  return true;
}

void RecordingServices::SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value) {
  fRecord[Key(list, index)] = ToStdString(value);
}

void RecordingServices::OpenURL(const LStr255& url) {
  // Built from pointer and length, so the text needs no terminating zero.
  fURLs.emplace_back(reinterpret_cast<const char*>(url.ConstTextPtr()), url.Length());
}

void RecordingServices::GetRenderMachineHost(LStr255& host) {
  const auto it = fRecord.find(Key(10108, 73));
  host = LStr255(it != fRecord.end() ? it->second.c_str() : "");
}

void RecordingServices::SendDomeMessage(const TDomeMessage& message) {
  DomeMessage m;
  // The host is a length-prefixed string: bytes 3, 'a', 'b', 'c' become "abc". A null host or list
  // leaves its field empty.
  if (message.host != nullptr) m.host.assign(reinterpret_cast<const char*>(message.host + 1), message.host[0]);
  m.port = message.port;
  m.replyPort = message.replyPort;
  if (message.first != nullptr) m.header = Pairs(*message.first);
  if (message.third != nullptr) m.prefs = Pairs(*message.third);
  fSent.push_back(m);
}

void RecordingServices::RecomputeFrameRates() { fFrameRateSwitchSeen.push_back(fRecord[Key(10108, 47)]); }

// ---------------------------------------------------------------------------------------

void PrefPanelTest::SetUp() {
  LWindow::sMakeSystemWindows = false;
  SetResourcesFolder(testsupport::SourceFolder() + "/resources");
  RegisterAllPPClasses();
  RegisterUIClasses();
  // The classes must be registered before a page is built, because layouts name them by their
  // codes.
  TPrefPanel::RegisterClass();
  // The star-brightness preview draws on its own; a page needs only a pane in its place.
  if (!URegistrar::IsRegistered('StBr')) URegistrar::RegisterClass<LView>('StBr');
  fEdition = new PrefsEdition;
  TProduct::SetProduct(fEdition);
  TPreferencesDialogServices::Set(&fServices);
  fWorking.fRecording = false;
}

void PrefPanelTest::TearDown() {
  // The dialog goes first, while the services and edition it may still call are installed. The
  // statics cleared afterwards would otherwise carry over into the next test.
  ClosePage();
  delete TPreferenceDialog::sServerPrefs;
  TPreferenceDialog::sServerPrefs = nullptr;
  TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
  TPreferencesDialogServices::Set(nullptr);
  TProduct::SetProduct(nullptr);
  LCommander::ForceTargetSwitch(nullptr);
  LWindow::sMakeSystemWindows = true;
}

// Fill fWorking before calling this, because its contents are taken here. Returns null, with a
// failure recorded, when the window layout cannot be parsed or holds no object; fDialog is then
// null too.
TPrefPanel* PrefPanelTest::OpenPage(ResIDT layout, bool server) {
  ClosePage();
  // The window alone, from the shipped client or server layout's own record (read from the
  // sources, whatever resources folder a test uses): the page under test is its only content.
  const ResIDT windowLayout = server ? TPreferenceDialog::kServerLayout : 4010;
  std::ifstream file(testsupport::SourceFolder() + "/resources/layouts/" + std::to_string(windowLayout) + ".txt");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  LayoutResource window;
  std::string error;
  if (!ParseLayoutText(text, window, &error) || window.objects.empty()) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  LayoutObject shell = window.objects.front();
  // Works on a copy of the window's record. Dropping its children removes the chooser and the
  // other pages.
  shell.children.clear();
  LHandleStream data;
  UReanimator::WriteObjectData(shell, data);
  // Writing left the marker at the end of the data; the dialog's constructor has to read from the
  // start.
  data.SetMarker(0, streamFrom_Start);
  fDialog = new TPreferenceDialog(&data);
  fDialog->ResizeFrameTo(560, 600, false);
  if (server) {
    EXPECT_TRUE(fDialog->IsServerDialog());
    delete TPreferenceDialog::sServerPrefs;
    // A server dialog gets its own list built from fWorking, and fRecord is left alone. A client
    // dialog has fRecord replaced instead, so entries from an earlier page are gone.
    TPreferenceDialog::sServerPrefs = new TValueList(&fWorking);
    TPreferenceDialog::sServerInstance = fDialog;
  } else {
    // The working list is what the application writes: the test's list.
    fServices.fRecord = Pairs(fWorking);
    TPreferenceDialog::sClientInstance = fDialog;
  }
  // The page is made last, so the list and the dialog instance are already in place while it is
  // built. The cast gives null if creation fails or the view is not a preference page, and that
  // null is returned.
  fPage = dynamic_cast<TPrefPanel*>(UReanimator::CreateView(layout, fDialog, fDialog));
  EXPECT_NE(fPage, nullptr) << UReanimator::GetLastError();
  return fPage;
}

void PrefPanelTest::ClosePage() {
  // Deleting the dialog takes the page inside it along, so fPage is only cleared. Calling this
  // with nothing open does no harm, as OpenPage and TearDown both rely on.
  delete fDialog;
  fDialog = nullptr;
  fPage = nullptr;
}

// Looks only in the last list read, not in the merged record. The two bracketed texts tell "no
// list arrived" from "the list lacked this key".
std::string PrefPanelTest::Stored(SInt16 list, SInt16 index) const {
  if (fServices.fReads.empty()) return "(nothing read)";
  const auto& last = LastRead();
  const auto it = last.find(Key(list, index));
  return it == last.end() ? "(missing)" : it->second;
}

double PrefPanelTest::StoredDouble(SInt16 list, SInt16 index) const {
  // strtod stops at the first character that is not part of a number, so "12.5 x" gives 12.5. Text
  // without a leading number, including Stored's bracketed answers, gives 0.
  return std::strtod(Stored(list, index).c_str(), nullptr);
}

void PrefPanelTest::Set(PaneIDT id, SInt32 value) {
  auto* control = Pane<LControl>(id);
  // A missing pane, or one of another type, ends only this helper. The calling test carries on
  // with the failure recorded.
  ASSERT_NE(control, nullptr) << id;
  if (control->GetValue() == value) {
    control->BroadcastValueMessage();  // the same value again still reaches the page
  } else {
    control->SetValue(value);
  }
}

void PrefPanelTest::Type(PaneIDT id, const std::string& text) {
  auto* field = Pane<LEditText>(id);
  ASSERT_NE(field, nullptr) << id;
  // Selecting everything first makes the insertion replace the old text instead of adding to it.
  field->SelectAll();
  field->InsertMacRoman(text);
}

void PrefPanelTest::Slide(PaneIDT id, double right, bool) {
  auto* slider = Pane<TNeoSlider>(id);
  ASSERT_NE(slider, nullptr) << id;
  slider->SetRightValue(right, true);
  slider->BroadcastValueMessage();
}

void PrefPanelTest::SlideBoth(PaneIDT id, double left, double right) {
  auto* slider = Pane<TNeoSlider>(id);
  ASSERT_NE(slider, nullptr) << id;
  slider->SetRightValue(right, true);
  slider->SetLeftValue(left, true);
  // Sent once both ends are set, so this broadcast carries the finished pair.
  slider->BroadcastValueMessage();
}

void PrefPanelTest::Turn(PaneIDT id, double radians) {
  auto* dial = Pane<TCircularSlider>(id);
  ASSERT_NE(dial, nullptr) << id;
  // The angle is in radians: a quarter turn is about 1.5708.
  dial->SetRightValue(radians, true);
  dial->BroadcastValueMessage();
}

void PrefPanelTest::Paint(PaneIDT id, RGBColor colour) {
  auto* well = Pane<TColourSwatchControl>(id);
  ASSERT_NE(well, nullptr) << id;
  well->SetSwatchColor(colour);
}

}  // namespace prefpaneltest
