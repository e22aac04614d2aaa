/*
 * Builds a sky with the planner panel on a scratch configuration folder, so that observing lists
 * can be made, changed and read back without touching the user's own. SetUp comes first, then
 * OpenPanel, which finds the lists browser and the session browser that the row and name helpers
 * read. The file helpers work on the lists folder directly, past the panel. Questions go to a
 * scripted answer: tests put replies into gAlerts and find the messages there afterwards.
 */
#include "tests/observing/lists/ObservingListsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/UReanimator.h"
#include "observing/lists/TObservingListBrowserView.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/UObservingListFiles.h"
#include "observing/lists/URegistrarObservingLists.h"
#include "scene/TSceneSelectionHost.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHost.h"
#include "tests/support/BuildFolders.h"

namespace liststest {

ScriptedAlerts gAlerts;

namespace {

// The first question gets the first answer and so on; once the answers run out, the first button
// is taken. The turn is the number of messages before this one is added.
SInt32 ScriptedAnswer(SInt16, SInt16, const LStr255& message, const LStr255&, SInt16 button1, SInt16, SInt16, LWindow*) {
  const size_t turn = gAlerts.messages.size();
  gAlerts.messages.push_back(ToStdString(message));
  if (turn < gAlerts.answers.size()) return gAlerts.answers[turn];
  return button1;
}

}  // namespace

void ListsSky::SetUp() {
  fScratch = std::make_unique<testsupport::ScratchFolder>("lists");
  fConfig = std::make_unique<testsupport::ScopedEnv>("XDG_CONFIG_HOME", fScratch->PathTo("config"));
  // All set before the folders are forgotten and the base set up, so that folders are looked up in
  // the scratch places.
  fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", testsupport::BuiltDataFolder());
  UOptions::ForgetFolders();
  FindSky::SetUp();
  // A skip or failed ASSERT in the base ends only its own SetUp, so it has to be tested here.
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(UOptions::CacheFolders());
  gAlerts = ScriptedAlerts{};
  UAskUser::SetAskUserProc(&ScriptedAnswer);
  URegistrarObservingLists::RegisterObservingListClasses();
  // Hand-written lists name their objects: the sky view's host finds them in the layers.
  TSceneSelectionHost::Install();
}

void ListsSky::TearDown() {
  // The panel may never have been opened. It goes before the base takes down the sky, and lets go
  // of the scene first.
  if (fPlanner != nullptr) {
    fPlanner->SetScene(nullptr);
    delete fPlanner;
    fPlanner = nullptr;
  }
  UAskUser::SetAskUserProc(nullptr);
  TSelectionHost::Set(nullptr);
  FindSky::TearDown();
  // Cached paths still point into the scratch folder, which is removed last, after the environment
  // is put back.
  UOptions::ForgetFolders();
  fData.reset();
  fConfig.reset();
  fScratch.reset();
}

// Gives the path without a trailing slash, or an empty string when the folder cannot be made.
std::string ListsSky::Folder() {
  LFile folder;
  // Made here without the shipped lists: the tests of the first start make it themselves.
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, ObservingListFiles::kFolderStrings,
                                ObservingListFiles::kFolderItem, true, folder))
    return "";
  std::string path = *folder.GetPathPtr();
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

void ListsSky::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(PathOf(name), std::ios::binary);
  out << bytes;
}

std::string ListsSky::ReadFile(const std::string& name) {
  std::ifstream in(PathOf(name), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ListsSky::OpenPanel(bool firstStart) {
  if (!firstStart) {
    // Called for its effect: an existing folder keeps the shipped lists out. A first start leaves
    // it missing.
    ASSERT_FALSE(Folder().empty());
  }
  LView* made = UReanimator::CreateView(TNeoPlannerPanel::kLayout, fWindow.get(), nullptr);
  fPlanner = dynamic_cast<TNeoPlannerPanel*>(made);
  ASSERT_NE(fPlanner, nullptr) << UReanimator::GetLastError();
  fPlanner->SetScene(fScene);
  fLists = fPlanner->fObservingListsBrowser;
  fSession = fPlanner->fSessionBrowser;
  ASSERT_NE(fLists, nullptr);
  ASSERT_NE(fSession, nullptr);
}

TSelection* ListsSky::Find(const std::string& name) {
  Search(name, kSearchEquals);
  std::vector<TSelectionItem*> rows = TopRows();
  if (rows.empty()) return nullptr;
  // The row belongs to the search results, which another search replaces, so the caller gets a
  // copy of its own to delete.
  return rows[0]->GetSelection()->Clone();
}

std::vector<std::string> ListsSky::ListNames() {
  std::vector<std::string> names;
  for (TObservingListItem* list : fLists->GetLists()) names.push_back(ToStdString(list->GetName()));
  return names;
}

std::vector<TSelectionItem*> ListsSky::SessionRows() {
  std::vector<TSelectionItem*> rows;
  DataBrowserItemArray& items = fSession->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    items.FetchItemAt(i, row);
    // Rows of another type are left out, so there can be fewer here than in the browser.
    if (auto* item = dynamic_cast<TSelectionItem*>(row)) rows.push_back(item);
  }
  return rows;
}

std::vector<std::string> ListsSky::SessionNames() {
  std::vector<std::string> names;
  for (TSelectionItem* row : SessionRows()) {
    LStr255 name;
    row->GetSelection()->GetName(name, fSituation);
    names.push_back(ToStdString(name));
  }
  return names;
}

// The first list of that name, or null.
TObservingListItem* ListsSky::ListNamed(const std::string& name) {
  for (TObservingListItem* list : fLists->GetLists())
    if (ToStdString(list->GetName()) == name) return list;
  return nullptr;
}

TObservingListView* ListsSky::SessionView() {
  return dynamic_cast<TObservingListView*>(fPlanner->FindPaneByID(TObservingListView::class_ID));
}

TObservingListBrowserView* ListsSky::ListsView() {
  return dynamic_cast<TObservingListBrowserView*>(fPlanner->FindPaneByID(TObservingListBrowserView::class_ID));
}

}  // namespace liststest
