#include "app/TAppSelectionSceneHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "foundation/strings/LString.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "platform/TextUtils.h"
#include "selection/UWebAddresses.h"
#include "ui/alerts/UModalDialogs.h"

extern char** environ;

namespace {

// Texts of the question before a file opens (info panel list).
constexpr SInt16 kStrings = 10080;
constexpr SInt16 kOpenFileTitle = 33;
constexpr SInt16 kOpenFileExplanation = 34;
constexpr SInt16 kOpenButton = 35;
constexpr SInt16 kCancelButton = 36;

TAppSelectionSceneHost::Opener sOpener = nullptr;

bool SpawnXdgOpen(const std::string& address) {
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The opener may take its time handing the address over; it is waited for off the main
  // thread so that it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

void TAppSelectionSceneHost::Install() {
  static TAppSelectionSceneHost host;
  TSelectionSceneHost::Set(&host);
}

void TAppSelectionSceneHost::SetOpener(Opener opener) { sOpener = opener; }

bool TAppSelectionSceneHost::OpenURL(const LStr255& link) {
  const std::string address = MacRomanToUTF8(link.ConstTextPtr(), link.Length());
  switch (UWebAddresses::Decide(address)) {
    case UWebAddresses::Decision::kRefuse:
      return false;
    case UWebAddresses::Decision::kAskFirst: {
      const std::string path = UWebAddresses::FilePath(address);
      LStr255 title(kStrings, kOpenFileTitle);
      const std::string name = UTF8ToMacRoman(std::filesystem::path(path).filename().string());
      title.ReplaceArg(1, LStr255(name.c_str()));
      LStr255 explanation(kStrings, kOpenFileExplanation);
      explanation.ReplaceArg(1, LStr255(UTF8ToMacRoman(path).c_str()));
      if (!UModalDialogs::AskUser2ButtonDialog(kStrings, title, explanation, kOpenButton, kCancelButton)) return false;
      break;
    }
    case UWebAddresses::Decision::kOpen:
      break;
  }
  return sOpener != nullptr ? sOpener(address) : SpawnXdgOpen(address);
}

bool TAppSelectionSceneHost::OpenEphemerisGenerator(TScene* scene, TSelection* selection) {
  if (selection == nullptr) return false;
  return TEphemerisGeneratorWindow::Open(selection, GetSituation(scene)) != nullptr;
}

bool TAppSelectionSceneHost::HasObservingListsWindow(TScene* scene) {
  const TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  return panel != nullptr && panel->fObservingListsBrowser != nullptr;
}

long TAppSelectionSceneHost::CountObservingListEntries(TScene* scene) {
  TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  return panel != nullptr ? panel->CountLists() : 0;
}

bool TAppSelectionSceneHost::GetObservingListEntry(TScene* scene, long position, LStr255& name) {
  TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  return panel != nullptr && panel->GetListName(position, name);
}

void TAppSelectionSceneHost::CreateNewObservingList(TScene* scene, TSelection* selection) {
  if (TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene)) panel->CreateNewList(selection);
}

bool TAppSelectionSceneHost::AddToObservingList(TScene* scene, long position, TSelection* selection) {
  TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  return panel != nullptr && panel->AddToList(position, selection);
}
