// The observing-log window in the running program, with Jupiter's log: an entry added from the
// sky window opens the window on it; what the user types is saved whenever the shown entry
// changes, is deselected or the window closes, and comes back from the files; one window
// per object, placed 20 pixels apart and where the last one closed; deleting asks on a sheet;
// pictures are attached, shown and left out when damaged; double-clicking an entry turns the
// sky window to it as one undoable step; the log is exported as text; and an entry made by
// a run that was killed is listed at the next start.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document/TMultiUndoer.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/TEquipmentLists.h"
#include "foundation/files/TExportText.h"
#include "foundation/files/UAskUser.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LTextEditView.h"
#include "framework/WindowPosition.h"
#include "document/TOptions.h"
#include "layers/TLayer.h"
#include "layers/TSkyLimitSource.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogBrowsers.h"
#include "observing/log/TLogView.h"
#include "observing/log/TPictureFileItem.h"
#include "platform/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr PlanetID kJupiter = 9, kSaturn = 10;
constexpr double kOneMinute = 1.0 / 1440.0;

// Filled by Answer, which is installed as a plain function pointer and so has no fixture to write
// to. SetUp empties it, and a test that counts the alerts of a single step clears it again just
// before that step.
std::vector<std::string> gAlerts;
// Takes the place of the alert dialog: it notes the first text and returns the standard button at
// once, so no test waits for a click that nobody makes.
SInt32 Answer(SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  gAlerts.push_back(Text(message));
  return UAskUser::kStandardButtonAnswer;
}

std::vector<std::string> gOpened;
// Takes the place of the desktop's opener. Returning true reports success, so the caller goes on
// as if the file had been opened while nothing is started.
bool RecordOpening(const std::string& url) {
  gOpened.push_back(url);
  return true;
}

std::string gExportPath;
// Takes the place of the file dialog. An empty gExportPath plays the user who cancels, since the
// result is then false; a test sets the path before it exports.
bool ChooseExport(const LStr255&, LFile& file) {
  file = LFile(gExportPath);
  return !gExportPath.empty();
}

class ObservingLogWindow : public ApplicationTest {
 protected:
  ObservingLogWindow() : ApplicationTest("observing_log") {}

  // A plain return here does not keep the test body from running, as a failed ASSERT would. That
  // is why each test asks StartedUp() again before it touches fScene.
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fPlugin = TDudiPlugin::sOnlyInstance;
    ASSERT_NE(fPlugin, nullptr) << "the plain edition keeps an observing log";
    fJupiter = std::make_unique<TPlanetSelection>(kJupiter);
    gAlerts.clear();
    gOpened.clear();
    UAskUser::SetAskUserProc(&Answer);
    UNetscape::SetBrowserOpener(&RecordOpening);
    TLogView::sExportFileChooser = &ChooseExport;
    gExportPath.clear();
    // The clock is stopped before fStart is read, so the sky's time does not run on between the
    // two lines or during a test, and the offsets from fStart stay exact.
    Situation()->GetTime()->SetFlowState(kFlowStopped);
    fStart = Situation()->GetTime()->GetJulianDate();
  }
  // The windows are closed first because closing one saves its entry, which still needs the
  // running program. The three hooks go back to null before the base class ends it, so none
  // outlives the test.
  void TearDown() override {
    CloseAll();
    TLogView::sExportFileChooser = nullptr;
    UNetscape::SetBrowserOpener(nullptr);
    UAskUser::SetAskUserProc(nullptr);
    ApplicationTest::TearDown();
  }

  TSituation* Situation() const { return fScene->GetSituation(); }
  static void CloseAll() {
    // DoClose takes the window out of the list of open windows, so the loop runs over a copy;
    // walking the live list would lose its place.
    std::vector<TLogView*> open = TLogView::GetLogViewList();
    for (TLogView* window : open) window->DoClose();
  }
  // Adds an entry of the object with the sky window at the start plus the minutes; the log
  // window that shows it.
  TLogView* AddEntry(TSelection* object, double minutes) {
    // The time is counted from fStart and not from where the sky stands now, so calls with 0, 10
    // and 20 give entries ten minutes apart whatever a test did in between.
    Situation()->GetTime()->SetJulianDirect(fStart + minutes * kOneMinute, true);
    fPlugin->AddLogEntry(fScene, object);
    return TLogView::FindLogWindow(object);
  }
  static TLogEnclosureItem* Row(TLogView* window, ArrayIndexT index) {
    // Rows are counted from 1. If the fetch leaves the pointer null, the cast returns null too, so
    // an index out of range shows up as a null row.
    TDataBrowserItem* row = nullptr;
    window->GetEntriesBrowser()->GetItems().FetchItemAt(index, row);
    return dynamic_cast<TLogEnclosureItem*>(row);
  }
  // The caller owns the copy. Tests take one while the entry is shown, because GetCurrentEnclosure
  // is null after deselecting and a deleted row takes its entry along; the copy still leads to the
  // same file through GetFile.
  static std::unique_ptr<TLogEnclosure> Copy(const TLogEnclosure* entry) {
    return std::unique_ptr<TLogEnclosure>(static_cast<TLogEnclosure*>(entry->Clone()));
  }
  static UInt32 RowCount(TLogView* window) { return window->GetEntriesBrowser()->GetItems().GetCount(); }
  // The text travels as a Pascal string, which holds 255 bytes at most. That is enough for the
  // short fields; the notes go through TypeNotes, which passes a pointer and a length instead.
  static void Type(TLogView* window, PaneIDT pane, const std::string& text) {
    window->FindPaneByID(pane)->SetDescriptor(static_cast<ConstStringPtr>(LStr255(text.c_str())));
  }
  static void TypeNotes(TLogView* window, const std::string& text) {
    dynamic_cast<LTextEditView*>(window->FindPaneByID(TLogView::kNotesPane))->SetTextPtr(text.data(), SInt32(text.size()));
  }
  static std::string Shown(TLogView* window, PaneIDT pane) {
    Str255 text{};
    window->FindPaneByID(pane)->GetDescriptor(text);
    // In a Pascal string the first byte is the length and the characters start at index 1, so "20"
    // is stored as 2, '2', '0'.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  static std::string ShownNotes(TLogView* window) {
    SInt32 length = 0;
    const char* text = dynamic_cast<LTextEditView*>(window->FindPaneByID(TLogView::kNotesPane))->GetTextPtr(&length);
    return std::string(text, std::size_t(length));
  }
  static bool TabsEnabled(TLogView* window) { return window->FindPaneByID(TLogView::kTabsPane)->IsEnabled(); }
  // The entry's file as it is on the disk now.
  static std::unique_ptr<TValueList> Stored(const TLogEnclosure& entry) {
    // The file is read anew on each call, so a test sees what was really saved and not what the
    // window holds. The result is null when the file is gone, which the deletion test relies on.
    LFile file;
    entry.GetFile(file, 0);
    return TLogView::ReadEntryFile(file);
  }
  static std::string StoredNotes(const TLogEnclosure& entry) {
    auto list = Stored(entry);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    // A missing file and a file without notes both give an empty string, so this helper suits
    // checks for a known text and not checks that notes are absent. The bytes are copied into the
    // string while the list they were read from still lives.
    if (list == nullptr || !list->GetText(10195, 5, bytes, length)) return "";
    return std::string(reinterpret_cast<const char*>(bytes), length);
  }
  std::string WritePicture(const std::string& name, int width, int height) {
    RGBAImage image;
    image.width = width;
    image.height = height;
    // Four bytes a pixel, each set to 200: a picture of 300 by 200 takes 240000 bytes. The cast
    // comes first so that the whole product is worked out in size_t.
    image.pixels.assign(std::size_t(width) * height * 4, 200);
    const std::string path = fFolders->Root().PathTo(name);
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not compile
    // in a function that returns a string.
    EXPECT_TRUE(WritePNG(path, image));
    return path;
  }

  // The scene and the plugin belong to the running program and are only borrowed. After
  // EndAndStartAgain both must be fetched again, while fJupiter belongs to the fixture and can be
  // used on.
  TScene* fScene = nullptr;
  TDudiPlugin* fPlugin = nullptr;
  std::unique_ptr<TSelection> fJupiter;
  double fStart = 0.0;
};

TEST_F(ObservingLogWindow, ANewEntryOpensItsWindowShowingTheEntryWithItsDefaults) {
  if (!StartedUp()) return;
  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr) << "adding an entry opens the object's log window";
  Str255 title{};
  window->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Observing Log of Jupiter");
  ASSERT_EQ(RowCount(window), 1u);
  EXPECT_EQ(window->GetEntriesBrowser()->GetSelectedItem(), Row(window, 1)) << "the new entry's row is selected";
  ASSERT_NE(window->GetCurrentEnclosure(), nullptr);
  EXPECT_TRUE(TabsEnabled(window));
  // The Observation page is the one shown, before any tab is clicked; the others wait.
  EXPECT_EQ(window->FindPaneByID(TLogView::kTabsPane)->GetValue(), 1);
  EXPECT_TRUE(window->FindPaneByID(TLogView::kDurationPane)->IsVisible());
  EXPECT_TRUE(window->FindPaneByID(TLogView::kSeeingPane)->IsVisible());
  EXPECT_FALSE(window->FindPaneByID(TLogView::kNotesPane)->IsVisible());
  EXPECT_EQ(Shown(window, TLogView::kDurationPane), "20");
  EXPECT_EQ(window->FindPaneByID(TLogView::kSeeingPane)->GetValue(), 3);
  // The transparency pop-up counts its items from 1 but the stored value counts from 0, so the
  // default item 5 is exported as "4 (clear)". Seeing has no such shift: item 3 is stored and
  // exported as 3.
  EXPECT_EQ(window->FindPaneByID(TLogView::kTransparencyPane)->GetValue(), 5);
  EXPECT_FALSE(Shown(window, TLogView::kPlacePane).empty());
  // GetName fills an argument instead of returning the name, so a lambda called on the spot turns
  // it into a value that can be compared.
  EXPECT_EQ(Shown(window, TLogView::kDatePane), [&] {
    LStr255 name;
    window->GetCurrentEnclosure()->GetName(name);
    return Text(name);
  }());
}

TEST_F(ObservingLogWindow, WhatIsTypedIsSavedWhenTheEntryChangesIsDeselectedOrTheWindowCloses) {
  if (!StartedUp()) return;
  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  // Copied before the second entry is added, because from then on the window's current entry is
  // the second one and the first is checked through its file.
  const std::unique_ptr<TLogEnclosure> first = Copy(Row(window, 1)->GetEntry());
  Type(window, TLogView::kDurationPane, "45");
  window->FindPaneByID(TLogView::kSeeingPane)->SetValue(5);
  window->FindPaneByID(TLogView::kTransparencyPane)->SetValue(2);
  TypeNotes(window, "Great Red Spot on the meridian\rfestoons");
  // A second entry: adding it shows it, which saves the first.
  ASSERT_EQ(AddEntry(fJupiter.get(), 90), window) << "one window per object";
  ASSERT_EQ(RowCount(window), 2u);
  {
    auto stored = Stored(*first);
    ASSERT_NE(stored, nullptr);
    const TLogView::Fields fields = TLogView::ReadFields(*stored);
    EXPECT_EQ(fields.minutes, 45);
    EXPECT_EQ(fields.seeing, 5);
    // Item 2 was chosen above; the file holds one less.
    EXPECT_EQ(fields.transparency, 1);
    EXPECT_EQ(StoredNotes(*first), "Great Red Spot on the meridian\rfestoons");
  }
  EXPECT_EQ(ShownNotes(window), "") << "the second entry shows its own, empty notes";
  // This copy has to be made before the deselection below, after which the window has no current
  // entry to copy.
  const std::unique_ptr<TLogEnclosure> second = Copy(window->GetCurrentEnclosure());
  TypeNotes(window, "Io's shadow");
  // Deselecting saves, empties the notes and disables the tabs; the other fields stay.
  window->GetEntriesBrowser()->DeselectAllItems();
  EXPECT_EQ(window->GetCurrentEnclosure(), nullptr);
  EXPECT_FALSE(TabsEnabled(window));
  EXPECT_EQ(ShownNotes(window), "");
  // This 20 is the second entry's own default left standing in the pane. The 45 typed earlier went
  // with the first entry.
  EXPECT_EQ(Shown(window, TLogView::kDurationPane), "20");
  EXPECT_EQ(StoredNotes(*second), "Io's shadow");
  // Closing saves what the shown entry holds.
  window->GetEntriesBrowser()->SelectItem(Row(window, 2));
  Type(window, TLogView::kDurationPane, "3");
  window->DoClose();
  EXPECT_TRUE(TLogView::GetLogViewList().empty());
  EXPECT_EQ(TLogView::ReadFields(*Stored(*second)).minutes, 2) << "3 minutes are saved truncated, as the window reads them";

  // Opened again, the window reads the files back.
  window = TLogView::ShowLogWindowForSelection(fJupiter.get());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(RowCount(window), 2u);
  EXPECT_EQ(window->GetCurrentEnclosure(), nullptr) << "no entry is chosen on opening";
  // Row 1 is the entry made at fStart and row 2 the one made 90 minutes later, so the values
  // expected here are those typed into the first.
  window->GetEntriesBrowser()->SelectItem(Row(window, 1));
  EXPECT_EQ(Shown(window, TLogView::kDurationPane), "45");
  EXPECT_EQ(window->FindPaneByID(TLogView::kSeeingPane)->GetValue(), 5);
  EXPECT_EQ(window->FindPaneByID(TLogView::kTransparencyPane)->GetValue(), 2);
  EXPECT_EQ(ShownNotes(window), "Great Red Spot on the meridian\rfestoons");
}

TEST_F(ObservingLogWindow, OneWindowPerObjectPlacedBesideTheLastAndWhereTheLastOneClosed) {
  if (!StartedUp()) return;
  TPlanetSelection saturn(kSaturn);
  TLogView* first = TLogView::ShowLogWindowForSelection(fJupiter.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TLogView::ShowLogWindowForSelection(fJupiter.get()), first);
  TLogView* second = TLogView::ShowLogWindowForSelection(&saturn);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(TLogView::GetLogViewList().size(), 2u);
  Rect a, b;
  first->GetContentRect(a);
  second->GetContentRect(b);
  EXPECT_EQ(b.left - a.left, 20);
  EXPECT_EQ(b.top - a.top, 20);

  // The order matters: the window closed last decides the saved position. The second goes first,
  // so that the size and place given to the first are the ones remembered.
  second->DoClose();
  first->ResizeWindowTo(600, 420);
  first->DoSetPosition(Point{150, 170});
  // The rectangle is read back after the move, and the later checks compare with it and not with
  // 150 and 170, so they hold even if the window was put somewhere slightly different.
  first->GetContentRect(a);
  first->DoClose();
  const WindowPosition& saved = TLogView::SavedPosition();
  EXPECT_EQ(saved.fRect.top, a.top);
  EXPECT_EQ(saved.fRect.left, a.left);
  TLogView* again = TLogView::ShowLogWindowForSelection(&saturn);
  ASSERT_NE(again, nullptr);
  again->GetContentRect(b);
  EXPECT_EQ(b.top, a.top);
  EXPECT_EQ(b.left, a.left);
  EXPECT_EQ(b.right - b.left, 600);
  EXPECT_EQ(b.bottom - b.top, 420);
}

// A run that is killed never writes the index back; its entry is in its day folder all the
// same, and the next start lists it, once, even when another run quit in between.
TEST_F(ObservingLogWindow, AnEntryOfARunThatWasKilledIsListedAtTheNextStart) {
  if (!StartedUp()) return;
  // The child is a copy of the whole running program, so the entry it adds reaches the shared
  // files but not this process's memory. The parent can then stand for a run that knows nothing of
  // the entry.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TLogView* window = AddEntry(fJupiter.get(), 0);
    if (window != nullptr) {
      TypeNotes(window, "seen before the power cut");
      // Closing writes the notes to the entry's file. It has to happen before the kill, because
      // SIGKILL cannot be caught and leaves no later chance to save.
      CloseAll();
    }
    ::raise(SIGKILL);
    ::_exit(window != nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_TRUE(testsupport::WaitForChild(child, status)) << "the run that adds the entry did not end";
  // The child kills itself even when no window opened, so this only proves how it ended. An entry
  // that was not added shows up below as a wrong row count.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended otherwise than killed";

  // This run, started before the entry was made, quits writing an index without it.
  EXPECT_EQ(fPlugin->GetNumberOfEnclosuresForSelection(Situation(), fJupiter.get()), 0);
  // The first start has to find an entry that the index of the run before did not list. The second
  // comes after a run that did list it, and checks that it is neither lost nor doubled.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // The old scene and plugin end with the old run, so both pointers are replaced before anything
    // uses them.
    fScene = EndAndStartAgain();
    ASSERT_NE(fScene, nullptr);
    fPlugin = TDudiPlugin::sOnlyInstance;
    ASSERT_NE(fPlugin, nullptr);
    TLogView* window = TLogView::ShowLogWindowForSelection(fJupiter.get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(RowCount(window), 1u) << "the killed run's entry is listed, and only once";
    window->GetEntriesBrowser()->SelectItem(Row(window, 1));
    EXPECT_EQ(ShownNotes(window), "seen before the power cut");
    CloseAll();
  }
}

TEST_F(ObservingLogWindow, DeletingAsksFirstAndLeavesTheLastRowShownOrNothing) {
  if (!StartedUp()) return;
  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  AddEntry(fJupiter.get(), 10);
  AddEntry(fJupiter.get(), 20);
  ASSERT_EQ(RowCount(window), 3u);
  TLogEnclosureBrowser* entries = window->GetEntriesBrowser();
  EXPECT_EQ(Text(TLogEnclosureBrowser::DeleteMessage(LStr255("Jupiter"), LStr255("1 Jan"))),
            "The observing-log entry of Jupiter made on 1 Jan is deleted with its notes. Attached pictures stay "
            "where they are.");

  // The middle one, answered with the second button: everything stays.
  entries->SelectItem(Row(window, 2));
  // The deletion below destroys the row's entry, so the checks that its file is gone need a copy
  // of their own.
  const std::unique_ptr<TLogEnclosure> middle = Copy(Row(window, 2)->GetEntry());
  // These notes are typed but not yet saved when the question is asked, so finding them after
  // Cancel shows that the question did not reload or empty the fields.
  TypeNotes(window, "kept");
  entries->DeleteKeyHit();
  ASSERT_NE(window->GetSheetHandler(), nullptr) << "the question is a sheet on the log window";
  EXPECT_TRUE(window->GetSheetHandler()->ObeyCommand(UModalDialogs::kAnswerCancel, nullptr));
  EXPECT_EQ(window->GetSheetHandler(), nullptr);
  EXPECT_EQ(RowCount(window), 3u);
  EXPECT_EQ(ShownNotes(window), "kept");

  // Answered with the first: the entry and its file go, the last row is shown.
  entries->DeleteKeyHit();
  ASSERT_NE(window->GetSheetHandler(), nullptr);
  window->GetSheetHandler()->ObeyCommand(UModalDialogs::kAnswerOK, nullptr);
  EXPECT_EQ(RowCount(window), 2u);
  // Showing another entry saves the one shown before. After a deletion that must not happen, or
  // the file just removed would come back.
  EXPECT_EQ(Stored(*middle), nullptr) << "the entry's file is deleted and not written again";
  // Either sign of the deletion will do: the plugin marks the entry as deleted, or a freshly built
  // list for Jupiter holds two entries instead of three.
  EXPECT_TRUE(fPlugin->IsLogEntryDeleted(middle.get()) || [&] {
    LArray list(sizeof(TEnclosure*));
    fPlugin->BuildList(fJupiter->GetKey(Situation()), list);
    const bool gone = list.GetCount() == 2;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
      TEnclosure* item = nullptr;
      list.FetchItemAt(i, &item);
      // BuildList hands over entries that the caller must delete. The array stores only the
      // pointers and would not free them.
      delete item;
    }
    return gone;
  }());
  // The deleted entry was row 2 of three, so the former row 3 has moved up and is now both row 2
  // and the last.
  EXPECT_EQ(entries->GetSelectedItem(), Row(window, 2));
  ASSERT_NE(window->GetCurrentEnclosure(), nullptr);
  EXPECT_EQ(window->GetCurrentEnclosure()->fDate, Row(window, 2)->GetEntry()->fDate);

  // Down to none: the list is empty, nothing shown, the tabs off.
  for (int i = 0; i < 2; ++i) {
    // No row is selected by hand in this loop, because each deletion leaves the last remaining row
    // selected for the next one.
    entries->DeleteKeyHit();
    ASSERT_NE(window->GetSheetHandler(), nullptr);
    window->GetSheetHandler()->ObeyCommand(UModalDialogs::kAnswerOK, nullptr);
  }
  EXPECT_EQ(RowCount(window), 0u);
  EXPECT_EQ(window->GetCurrentEnclosure(), nullptr);
  EXPECT_FALSE(TabsEnabled(window));
  EXPECT_EQ(window->GetEquipmentBrowser()->GetItems().GetCount(), 0u);
  EXPECT_EQ(window->GetAttachmentsBrowser()->GetItems().GetCount(), 0u);
  // With no row the Delete key asks nothing.
  entries->DeleteKeyHit();
  EXPECT_EQ(window->GetSheetHandler(), nullptr);
}

TEST_F(ObservingLogWindow, PicturesAreStoredWithTheEntryAndDamagedOnesShowTheirNameAlone) {
  if (!StartedUp()) return;
  const std::string good = WritePicture("Jupiter sketch.png", 300, 200);
  const std::string cut = WritePicture("cut.png", 300, 200);
  // Half the file keeps a valid PNG start and loses the rest of the image data, so the damage only
  // shows when the picture is decoded.
  fs::resize_file(cut, fs::file_size(cut) / 2);
  const std::string text = fFolders->Root().PathTo("notes.png");
  // The name ends in .png but the content is text, so the row has to be judged by what is in the
  // file. The temporary stream closes at the end of the statement, which puts the text on disk
  // before it is attached.
  std::ofstream(text) << "not a picture at all";
  const std::string script = fFolders->Root().PathTo("clean.sh");
  std::ofstream(script) << "#!/bin/sh\nrm -rf ~\n";

  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  const std::unique_ptr<TLogEnclosure> entry = Copy(window->GetCurrentEnclosure());
  // The order given here is the order of the rows and of the stored list, so row 4 is the script
  // and index 2 of the stored files is the text.
  for (const std::string& path : {good, cut, text, script}) window->AttachPicture(LFile(path));
  TLogAttachmentsBrowser* pictures = window->GetAttachmentsBrowser();
  ASSERT_EQ(pictures->GetItems().GetCount(), 4u);
  std::vector<bool> shown;
  for (ArrayIndexT i = 1; i <= 4; ++i) {
    TDataBrowserItem* row = nullptr;
    pictures->GetItems().FetchItemAt(i, row);
    shown.push_back(dynamic_cast<TPictureFileItem*>(row)->HasPicture());
  }
  // The inner parentheses are needed because the macro would take the commas inside the braces as
  // separators between its arguments.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
  pictures->Refresh();
  RunEventLoopFor(0);  // drawn without harm

  // A row added and removed before the entry is left is never stored.
  pictures->SelectLastItem();
  EXPECT_TRUE(window->FindPaneByID(TLogView::kRemovePictureButton)->IsEnabled());
  TDataBrowserItem* scriptRow = pictures->GetSelectedItem();
  scriptRow->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  EXPECT_TRUE(gOpened.empty()) << "a script is never handed to the desktop";
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_NE(gAlerts[0].find("clean.sh"), std::string::npos);
  window->GetAttachmentsBrowser()->DeleteKeyHit();
  EXPECT_EQ(pictures->GetItems().GetCount(), 3u);
  TDataBrowserItem* first = nullptr;
  pictures->GetItems().FetchItemAt(1, first);
  first->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0].rfind("file://", 0), 0u);
  EXPECT_NE(gOpened[0].find("Jupiter%20sketch.png"), std::string::npos);

  // Leaving the entry is what writes the attachments to its file; until then rows can be added and
  // removed without touching it.
  window->GetEntriesBrowser()->DeselectAllItems();
  auto stored = Stored(*entry);
  ASSERT_NE(stored, nullptr);
  const std::vector<LFile> files = TLogView::ReadAttachments(*stored);
  // The three left include both damaged files: a picture that cannot be shown is still stored with
  // the entry, and only the removed script is missing.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(*files[0].GetPathPtr(), good);
  EXPECT_EQ(*files[2].GetPathPtr(), text);
}

TEST_F(ObservingLogWindow, DoubleClickingAnEntryTurnsTheSkyToItAsOneUndoableStep) {
  if (!StartedUp()) return;
  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  const double entryDate = window->GetCurrentEnclosure()->fDate;
  // The sky is moved 200 days away so that the return is unmistakable: the tolerance of one day
  // below would not let a sky that stayed here pass.
  Situation()->GetTime()->SetJulianDirect(fStart + 200.0, true);
  const double before = Situation()->GetTime()->GetJulianDate();
  const SInt32 steps = Situation()->GetUndoer()->GetCount();
  Row(window, 1)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  EXPECT_EQ(Situation()->GetUndoer()->GetCount(), steps + 1);
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), fStart, 1.0) << "the sky window is at the entry's moment";
  EXPECT_NE(Situation()->GetTime()->GetJulianDate(), before);
  EXPECT_EQ(Situation()->GetTime()->GetFlowState(), kFlowStopped);
  (void)entryDate;
  Situation()->GetUndoer()->Execute(cmd_Undo, nullptr);
  // The tolerance of 1e-6 day is a little under a tenth of a second.
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), before, 1e-6);
}

TEST_F(ObservingLogWindow, TheExportListsTheLatestEntryFirstWithEveryColumn) {
  if (!StartedUp()) return;
  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  TypeNotes(window, "first\rsecond line");
  window->AttachPicture(LFile(WritePicture("a.png", 4, 4)));
  window->AttachPicture(LFile(WritePicture("b.png", 4, 4)));
  // Besides being the later entry, this one takes the window away from the first, which saves the
  // first one's notes and pictures before the export reads them.
  AddEntry(fJupiter.get(), 1440);  // a day later
  gExportPath = fFolders->Root().PathTo("log.txt");
  TMessage expo(TLogView::kExportButton);
  window->ListenToMessage(&expo);
  // Binary mode keeps the bytes as they were written, so a carriage return left over from the
  // notes would be found.
  std::ifstream in(gExportPath, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string exported = buffer.str();
  EXPECT_EQ(exported.find('\r'), std::string::npos) << "LF line ends only";
  std::vector<std::string> lines;
  std::stringstream split(exported);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  // The four lines are the header, the later entry, and the earlier entry spread over two because
  // its notes hold a line break.
  ASSERT_EQ(lines.size(), 4u) << exported;
  EXPECT_EQ(lines[0], "Object\tDate\tTime\tDuration\tPlace\tSeeing\tTransparency\tAttachments\tEquipment\tNotes");
  auto fields = [](const std::string& line) {
    std::vector<std::string> out;
    std::stringstream cells(line);
    // getline gives no cell after a final tab, so "a\tb\t" yields two cells. Empty cells between
    // tabs are kept, which lets the columns be read by index.
    for (std::string cell; std::getline(cells, cell, '\t');) out.push_back(cell);
    return out;
  };
  const std::vector<std::string> latest = fields(lines[1]);
  ASSERT_GE(latest.size(), 9u);
  EXPECT_EQ(latest[0], "Jupiter");
  EXPECT_EQ(latest[3], "20 minutes");
  EXPECT_EQ(latest[5], "3 (average)");
  EXPECT_EQ(latest[6], "4 (clear)");
  EXPECT_EQ(latest[7], "") << "no attachments";
  const std::vector<std::string> earlier = fields(lines[2]);
  ASSERT_GE(earlier.size(), 10u);
  EXPECT_EQ(earlier[7], "a.png, b.png");
  EXPECT_EQ(earlier[9], "first");
  EXPECT_EQ(lines[3], "second line\t") << "a line break in the notes splits the record";
  EXPECT_LT(lines[1].find(latest[1]), std::string::npos);

  // Nothing strictly inside the dates: an alert and no file.
  gExportPath = fFolders->Root().PathTo("none.txt");
  gAlerts.clear();
  const double entryDate = window->GetCurrentEnclosure()->fDate;
  // The shown entry lies exactly on the lower date and the other one a day before it, so neither
  // counts as inside. The null selection asks for the entries of all objects.
  EXPECT_EQ(TLogView::ExportLogsToTextFile(entryDate, entryDate + 0.5, nullptr), 0);
  EXPECT_EQ(gAlerts.size(), 1u);
  EXPECT_FALSE(fs::exists(gExportPath));
  // Every object's entries within the dates, found again by name and key.
  gExportPath = fFolders->Root().PathTo("all.txt");
  // The range from one day before fStart to five days after takes in both entries, at fStart and
  // one day later. The result is 1 all the same, so it is not the number of entries; the records
  // are counted from the file.
  EXPECT_EQ(TLogView::ExportLogsToTextFile(fStart - 1.0, fStart + 5.0, nullptr), 1);
  std::ifstream all(gExportPath);
  std::string header, line;
  std::getline(all, header);
  int records = 0;
  // Only lines that begin with the object's name are counted, so the second line of the earlier
  // entry's notes does not pass for a third record.
  while (std::getline(all, line))
    if (line.rfind("Jupiter\t", 0) == 0) ++records;
  EXPECT_EQ(records, 2);

  // A file that cannot be written is reported, never shown as written.
  const std::string blocker = fFolders->Root().PathTo("blocker");
  std::ofstream(blocker) << "a file where a folder should be";
  // A path that leads through an ordinary file cannot be created whatever rights the user has, so
  // the failure also happens for root, where a write-protected folder would not stop it.
  gExportPath = blocker + "/log.txt";
  gAlerts.clear();
  // Dates of 0 and 0 set no limits. The result is 1 here too although nothing was written, so the
  // alert is what tells the failure from a success.
  EXPECT_EQ(TLogView::ExportLogsToTextFile(0, 0, fJupiter.get()), 1);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(gAlerts[0], "The observing log could not be exported.");
  std::ifstream blocked(blocker);
  std::string kept;
  std::getline(blocked, kept);
  EXPECT_EQ(kept, "a file where a folder should be");
}

TEST_F(ObservingLogWindow, TheEquipmentUsedIsTickedSavedAndExported) {
  if (!StartedUp()) return;
  std::vector<std::unique_ptr<TEquipment>> scopes, eyepieces;
  for (const char* name : {"Refractor", "Dobsonian"}) {
    scopes.push_back(EquipmentLists::CreateDefaultItem(1));
    scopes.back()->SetName(LStr255(name));
  }
  for (const char* name : {"25 mm", "9 mm"}) {
    eyepieces.push_back(EquipmentLists::CreateDefaultItem(2));
    eyepieces.back()->SetName(LStr255(name));
  }
  // The equipment is added before the log window opens, so that its tree already lists these
  // telescopes and eyepieces. The lists take over the items, and both vectors are spent
  // afterwards.
  EquipmentLists::AppendToUserList(1, std::move(scopes));
  EquipmentLists::AppendToUserList(2, std::move(eyepieces));

  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  const std::unique_ptr<TLogEnclosure> entry = Copy(window->GetCurrentEnclosure());
  TDataBrowser* tree = window->GetEquipmentBrowser();
  ASSERT_NE(tree, nullptr);
  // The user's telescopes at the top, each with every eyepiece under it, unticked.
  std::vector<TGenericEquipmentItem*> telescopes;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(tree->GetItems().GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    tree->GetItems().FetchItemAt(i, row);
    auto* item = dynamic_cast<TGenericEquipmentItem*>(row);
    // A row without a check box is a telescope; the eyepieces are the ones that can be ticked. The
    // test looks for names and asks for at least two, since the user's list may hold more.
    if (item != nullptr && !item->ShowsCheckbox()) telescopes.push_back(item);
  }
  auto named = [](TGenericEquipmentItem* row) { return Text(row->GetEquipment()->GetName()); };
  ASSERT_GE(telescopes.size(), 2u);
  TGenericEquipmentItem* dobsonian = nullptr;
  for (TGenericEquipmentItem* row : telescopes)
    if (named(row) == "Dobsonian") dobsonian = row;
  ASSERT_NE(dobsonian, nullptr);
  ASSERT_GE(dobsonian->GetNumberOfChildren(), 2u);
  // Children are counted from 1, so the count itself is the index of the last one, which is the
  // eyepiece appended last.
  auto* nine = dynamic_cast<TGenericEquipmentItem*>(dobsonian->GetChild(dobsonian->GetNumberOfChildren()));
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(named(nine), "9 mm");
  EXPECT_FALSE(nine->GetCheckboxValue(TGenericEquipmentItem::kNameColumn));
  EXPECT_FALSE(dobsonian->IsRepeatableCheckbox(TGenericEquipmentItem::kNameColumn)) << "telescopes carry no check box";
  nine->SetCheckboxValue(TGenericEquipmentItem::kNameColumn, true);

  // Leaving the entry saves the tick; showing it again opens the telescope that was used.
  window->GetEntriesBrowser()->DeselectAllItems();
  window->GetEntriesBrowser()->SelectItem(Row(window, 1));
  // The rows are looked up again by name instead of using the pointers from before, since the
  // entry has been left and shown again in between.
  bool found = false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(tree->GetItems().GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    tree->GetItems().FetchItemAt(i, row);
    auto* item = dynamic_cast<TGenericEquipmentItem*>(row);
    if (item == nullptr || item->ShowsCheckbox() || named(item) != "Dobsonian") continue;
    EXPECT_TRUE(item->IsExpanded());
    auto* child = dynamic_cast<TGenericEquipmentItem*>(item->GetChild(item->GetNumberOfChildren()));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->GetCheckboxValue(TGenericEquipmentItem::kNameColumn));
    found = true;
  }
  EXPECT_TRUE(found);

  TExportText text;
  ASSERT_TRUE(TLogView::BuildLogExportText(0, 0, fJupiter.get(), text));
  const std::string exported = text.GetUTF8();
  // Each item in the equipment cell is followed by a comma and a space, the last one too, which is
  // why the expected text has them before the closing tab.
  EXPECT_NE(exported.find("\t9 mm on Dobsonian, \t"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("25 mm on"), std::string::npos) << "only what was used";
}

// A sky that shows nothing fainter than the magnitude (hundredths).
class FixedSkyLimit : public TSkyLimitSource {
 public:
  // Constructing the object installs it as the source of the limit and destroying it sets the
  // source to none, not to an earlier one. So only one may live at a time, and the test keeps each
  // in its own block.
  explicit FixedSkyLimit(SInt16 limit) : fLimit(limit) { Set(this); }
  ~FixedSkyLimit() override { Set(nullptr); }
  SInt16 GetSkyLimitingMagnitude(TSituation*) override { return fLimit; }
  SInt16 fLimit;
};

TEST_F(ObservingLogWindow, AnObjectFainterThanTheSkyTurnsTheDaylightOffInTheSameUndoableStep) {
  if (!StartedUp()) return;
  TLogView* window = AddEntry(fJupiter.get(), 0);
  ASSERT_NE(window, nullptr);
  TLayer* background = Situation()->GetBackgroundLayer();
  if (background == nullptr) GTEST_SKIP() << "no sky background in this window";
  auto* options = dynamic_cast<TOptions*>(background->GetOptions());
  ASSERT_NE(options, nullptr);
  // The options are written to a new list on each call and the flag is looked up by its label, so
  // the answer is always the current state. If the label is not found, the flag stays 0 and reads
  // as off.
  auto daylight = [&] {
    TValueList list(1, 2);
    options->WriteToValueList(&list);
    LStr255 label;
    options->CreateLabel(10094, 1, label);
    unsigned char on = 0;
    list.GetBoolean(label, on);
    return on != 0;
  };
  ASSERT_TRUE(daylight());
  {
    // Bright enough: the daylight stays.
    FixedSkyLimit sky(600);
    // Smaller magnitudes are brighter, and 600 means 6.00. Jupiter is far brighter than that, so
    // turning to it needs no change to the daylight.
    Row(window, 1)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
    EXPECT_TRUE(daylight());
  }
  // The first double-click left the sky at the entry's moment. Moving it 100 days away gives the
  // undo below a date to return to that differs from the entry's.
  Situation()->GetTime()->SetJulianDirect(fStart + 100.0, true);
  const double before = Situation()->GetTime()->GetJulianDate();
  {
    // Jupiter is fainter than a sky that shows nothing below magnitude -10.
    FixedSkyLimit sky(-1000);
    Row(window, 1)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
    EXPECT_FALSE(daylight());
  }
  // A single undo has to bring back both changes, so the daylight and the date are checked after
  // one call; two separate steps would leave one of them undone.
  Situation()->GetUndoer()->Execute(cmd_Undo, nullptr);
  EXPECT_TRUE(daylight()) << "one undo puts the daylight back";
  EXPECT_NEAR(Situation()->GetTime()->GetJulianDate(), before, 1e-6) << "and the date with it";
}

}  // namespace
