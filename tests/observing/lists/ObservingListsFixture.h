#pragma once
// The planner panel's tests in the find panel's sky (the built data folder's planets and
// stars, Greenwich, 2025-01-01 0h UT): the preferences folder in a scratch folder of the
// test's own, the planner panel made from its side-panel layout in the sky's window and,
// once a test has prepared the lists' folder, bound to the scene. Alerts are answered by
// script.

#include <memory>
#include <string>
#include <vector>

#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

class TObservingListView;
class TObservingListBrowserView;

namespace liststest {

// The answers the alerts get, and what they asked.
struct ScriptedAlerts {
  std::vector<SInt32> answers;  // in turn; the first button once they run out
  std::vector<std::string> messages;
};
extern ScriptedAlerts gAlerts;

class ListsSky : public findtest::FindSky {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The lists' folder (made when missing, without the shipped lists) and a file in it.
  std::string Folder();
  std::string PathOf(const std::string& name) { return Folder() + "/" + name; }
  // Writes a list file as a user would copy one in.
  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name);
  // Makes the panel from its layout and binds it to the scene (the lists load then). Unless
  // it is the first start, the lists' folder is made (empty) first.
  void OpenPanel(bool firstStart = false);
  // A new selection of the object the find panel finds by that name (the caller owns it).
  TSelection* Find(const std::string& name);
  // The lists' names in the browser's order, and the names the session browser shows.
  std::vector<std::string> ListNames();
  std::vector<std::string> SessionNames();
  std::vector<TSelectionItem*> SessionRows();
  TObservingListItem* ListNamed(const std::string& name);
  TObservingListView* SessionView();
  TObservingListBrowserView* ListsView();

  std::unique_ptr<testsupport::ScratchFolder> fScratch;
  std::unique_ptr<testsupport::ScopedEnv> fConfig, fData;
  TNeoPlannerPanel* fPlanner = nullptr;
  TObservingListsBrowser* fLists = nullptr;
  TSessionBrowser* fSession = nullptr;
};

}  // namespace liststest
