// The preferences window and the render machine: the helpers send only in the Driftmark
// family with live transmission on; the render machine's preferences are asked for, held
// for the server dialog when the render machine itself sends them, shown there and never
// applied here; the delayed opener opens the server dialog or gives up after its time.

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "panels/preferences/TClearStarCacheCompletion.h"
#include "panels/preferences/TDelayedPreferencesOpener.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TRestartCompletion.h"
#include "tests/panels/preferences/PreferencesFixture.h"
#include "ui/alerts/UModalDialogs.h"

namespace prefstest {
namespace {

// Checks how preferences travel between this program and the render machine, without a network.
// The fixture's fServices records outgoing messages in fSent and calls on the application in fLog,
// and the tests read both. An incoming list passes through ReceivePrefsFromLumenvault into the
// static sServerPrefs, and the server dialog takes it from there as its working list. The opener
// that waits for that list is driven by hand through SpendTime. Dialogs, opener and held list are
// all reached through statics, so many checks are about when these return to null.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Builds a list with one entry whose name the tests can look for in a sent message or in a
// dialog's working list. The caller owns the result.
std::unique_ptr<TValueList> RenderMachinePrefs() {
  auto list = std::make_unique<TValueList>(1, 2);
  list->Set(LStr255("StarBrightness"), LStr255("0.75"), 1);
  return list;
}

TEST_F(PreferencesTest, TheHelpersSendOnlyFromALiveDomeController) {
  struct Case {
    bool driftmark, live, list;
    size_t sent;
  };
  // Each of the first three rows switches off just one of the conditions, so each is shown to be
  // needed by itself. Only the last row, with all three on, sends a message.
  const Case cases[] = {{false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}, {true, true, true, 1}};
  for (const Case& c : cases) {
    Edition* edition = UseEdition('d', false, 4005);
    edition->fDriftmark = c.driftmark;
    edition->fLive = c.live;
    // The recorder lives through all rows, so it is emptied to make the count belong to this row
    // alone.
    fServices.fSent.clear();
    std::unique_ptr<TValueList> prefs = RenderMachinePrefs();
    TPreferenceDialog::SendThesePrefsToLumenvault(c.list ? prefs.get() : nullptr);
    ASSERT_EQ(fServices.fSent.size(), c.sent);
    // Rows that expect no message have no first entry to look at.
    if (c.sent == 0) continue;
    const RecordingServices::Sent& sent = fServices.fSent[0];
    EXPECT_EQ(sent.host, "dome-render.local");
    EXPECT_EQ(sent.port, 56895);
    EXPECT_EQ(sent.replyPort, 56896);
    EXPECT_TRUE(Contains(sent.first, "ReceivePreferences")) << sent.first;
    EXPECT_TRUE(Contains(sent.third, "StarBrightness")) << sent.third;
  }
}

TEST_F(PreferencesTest, TheSharedSettingsStartWithTheDefaultGazeInFixedPoint) {
  Edition* edition = UseEdition('d', false, 4005);
  edition->fDriftmark = true;
  edition->fLive = true;
  TPreferenceDialog::SendIdenticalPrefsToLumenvault();
  ASSERT_EQ(fServices.fSent.size(), 1u);
  // The numbers are compared as text, trailing zeros included, so a change in how they are
  // formatted fails here even if the value stays the same.
  EXPECT_TRUE(Contains(fServices.fSent[0].third, "180.000000000000000000")) << fServices.fSent[0].third;
  EXPECT_TRUE(Contains(fServices.fSent[0].third, "12.500000000000000000")) << fServices.fSent[0].third;
}

TEST_F(PreferencesTest, ClosingSendsTheSharedSettingsOnlyWhileLive) {
  Edition* edition = UseEdition('d', false, 4005);
  edition->fDriftmark = true;
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  delete dialog;
  EXPECT_TRUE(fServices.fSent.empty());
  // The flag is changed on the product already installed, so it takes effect without another
  // UseEdition. The first close sent nothing, which makes the single message below the work of the
  // second close.
  edition->fLive = true;
  dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  delete dialog;
  EXPECT_EQ(fServices.fSent.size(), 1u);
}

TEST_F(PreferencesTest, ReceivedPreferencesAreHeldOnlyFromTheRenderMachineAndNeverApplied) {
  std::unique_ptr<TValueList> prefs = RenderMachinePrefs();
  // Another host, or none: dropped.
  EXPECT_FALSE(TPreferenceDialog::ReceivePrefsFromLumenvault(*prefs, LStr255("intruder.example")));
  EXPECT_FALSE(TPreferenceDialog::ReceivePrefsFromLumenvault(*prefs, nullptr));
  EXPECT_EQ(TPreferenceDialog::sServerPrefs, nullptr);
  // With no render machine configured nothing is heard.
  fServices.fHost.clear();
  EXPECT_FALSE(TPreferenceDialog::ReceivePrefsFromLumenvault(*prefs, LStr255("")));
  // The host is put back because a list is accepted only when the sender's name matches it.
  fServices.fHost = "dome-render.local";
  // Emptied so that the comparison further down sees only what accepting a list does to the
  // application.
  fServices.fLog.clear();
  EXPECT_TRUE(TPreferenceDialog::ReceivePrefsFromLumenvault(*prefs, LStr255("dome-render.local")));
  ASSERT_NE(TPreferenceDialog::sServerPrefs, nullptr);
  EXPECT_NE(TPreferenceDialog::sServerPrefs, prefs.get()) << "a copy is held";
  EXPECT_NE(TPreferenceDialog::sLumenvaultUsingPlanetShader, nullptr);
  // Held, not applied: the application is neither written nor read nor saved.
  EXPECT_EQ(fServices.fLog, std::vector<std::string>{"surfaces"});
  // A second answer while one is held is dropped.
  EXPECT_FALSE(TPreferenceDialog::ReceivePrefsFromLumenvault(*prefs, LStr255("dome-render.local")));
  // Asking again drops what is held and sends the request through the document.
  fServices.fSent.clear();
  // Dropping the held list matters because a second answer is refused while one is held. Without
  // it the reply to this new request would be turned away.
  TPreferenceDialog::RequestPrefsViaTCP();
  EXPECT_EQ(TPreferenceDialog::sServerPrefs, nullptr);
  ASSERT_EQ(fServices.fSent.size(), 1u);
  EXPECT_EQ(fServices.fSent[0].host, "(document)");
  EXPECT_TRUE(Contains(fServices.fSent[0].first, "SendPreferences")) << fServices.fSent[0].first;
}

TEST_F(PreferencesTest, TheOpenerOpensTheServerDialogOnTheReceivedPreferences) {
  struct Case {
    char letter;
    SInt16 client;
    SInt16 server;
  };
  const Case cases[] = {{'d', 4005, 4050}, {'o', 4009, 4060}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    Edition* edition = UseEdition(c.letter, false, c.client);
    edition->fDriftmark = true;
    TPreferenceDialog* client = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
    ASSERT_NE(client, nullptr);
    auto* opener = new TDelayedPreferencesOpener;
    EXPECT_EQ(TDelayedPreferencesOpener::sOnlyInstance, opener);
    // Nothing has been received yet, so this turn must leave the opener in place. The second
    // SpendTime below finds the held list, opens the server dialog and clears sOnlyInstance.
    opener->SpendTime(EventRecord{});
    EXPECT_EQ(TDelayedPreferencesOpener::sOnlyInstance, opener) << "waits for the answer";
    std::unique_ptr<TValueList> prefs = RenderMachinePrefs();
    ASSERT_TRUE(TPreferenceDialog::ReceivePrefsFromLumenvault(*prefs, LStr255("dome-render.local")));
    opener->SpendTime(EventRecord{});
    EXPECT_EQ(TDelayedPreferencesOpener::sOnlyInstance, nullptr);
    TPreferenceDialog* server = TPreferenceDialog::sServerInstance;
    ASSERT_NE(server, nullptr);
    // The client dialog stays open beside the server dialog, each with its own static.
    EXPECT_NE(server, client);
    EXPECT_TRUE(server->IsServerDialog());
    EXPECT_EQ(server->GetPages()->GetPanelCount(), 5);
    EXPECT_EQ(server->GetPages()->GetCurrentIndex(), 1);
    // Its working list is what the render machine sent, taken over from the static.
    TValueList* working = server->GetPreferencesValueList();
    EXPECT_EQ(TPreferenceDialog::sServerPrefs, nullptr);
    ASSERT_NE(working, nullptr);
    EXPECT_TRUE(Contains(ListText(working), "StarBrightness"));
    delete server;
    EXPECT_EQ(TPreferenceDialog::sServerInstance, nullptr);
    EXPECT_EQ(TPreferenceDialog::sClientInstance, client) << "closing the server dialog leaves the client's";
    // Both dialogs must be gone before the next row, or GetClientInstance would return this one,
    // built from the previous edition's layout.
    delete client;
  }
}

TEST_F(PreferencesTest, AServerDialogWithoutHeldPreferencesHasNoWorkingList) {
  UseEdition('d', false, 4005)->fDriftmark = true;
  TPreferenceDialog* server = TPreferenceDialog::OpenServerInstance();
  ASSERT_NE(server, nullptr);
  // The dialog opens even with nothing held, so code that reads a server dialog's working list
  // must be ready for null.
  EXPECT_EQ(server->GetPreferencesValueList(), nullptr);
}

TEST_F(PreferencesTest, TheOpenerGivesUpWithANoteWhenNoAnswerComes) {
  UseEdition('d', false, 4005)->fDriftmark = true;
  const double saved = TDelayedPreferencesOpener::sTimeOut;
  // With no time allowed, the first SpendTime already counts as too late and the test need not
  // wait. The static is shared by all openers, so the old value is put back afterwards.
  TDelayedPreferencesOpener::sTimeOut = 0.0;
  static int shown = 0;
  // A static keeps its value between runs in one process, for example when Google Test repeats a
  // test, so it is set to zero each time.
  shown = 0;
  UModalDialogs::SetShownProc([](LWindow* alert) {
    ++shown;
    // Pane 900 is the OK button. Pressing it from inside the proc answers the alert, as no user is
    // there to do it.
    if (auto* ok = dynamic_cast<LControl*>(alert->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
  });
  auto* first = new TDelayedPreferencesOpener;
  // A second opener replaces the first.
  auto* opener = new TDelayedPreferencesOpener;
  EXPECT_NE(first, opener);
  EXPECT_EQ(TDelayedPreferencesOpener::sOnlyInstance, opener);
  opener->SpendTime(EventRecord{});
  TDelayedPreferencesOpener::sTimeOut = saved;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(TDelayedPreferencesOpener::sOnlyInstance, nullptr);
  EXPECT_EQ(TPreferenceDialog::sServerInstance, nullptr);
}

TEST_F(PreferencesTest, TheQuestionsOfThePagesAreAnsweredByTheirCompletions) {
  struct Case {
    bool restart;
    SInt32 answer;
    std::vector<std::string> log;
  };
  // The log column lists what the answer makes the application do. For the restart question it is
  // the Cancel answer that quits, while OK and Other do nothing. For the star cache only OK acts.
  const Case cases[] = {
      {true, UModalDialogs::kAnswerOK, {}},
      {true, UModalDialogs::kAnswerCancel, {"quit"}},
      {true, UModalDialogs::kAnswerOther, {}},
      {false, UModalDialogs::kAnswerOK, {"star files"}},
      {false, UModalDialogs::kAnswerCancel, {}},
  };
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    fServices.fLog.clear();
    // The cast gives both arms of the conditional one type, since pointers to two different
    // derived classes have no common type of their own. A new completion is made for each row
    // because answering clears the dialog's handler.
    TAlertCompletion* completion = c.restart ? static_cast<TAlertCompletion*>(new TRestartCompletion(dialog))
                                             : new TClearStarCacheCompletion(dialog);
    dialog->SetSheetHandler(completion);
    // Another command leaves the question waiting.
    EXPECT_FALSE(completion->ObeyCommand('xxxx', nullptr));
    EXPECT_EQ(dialog->GetSheetHandler(), completion);
    EXPECT_FALSE(dialog->HandleHICommand(c.answer)) << "the completions answer false";
    EXPECT_EQ(dialog->GetSheetHandler(), nullptr);
    EXPECT_EQ(fServices.fLog, c.log);
  }
}

}  // namespace
}  // namespace prefstest
