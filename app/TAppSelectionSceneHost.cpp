/*
 * Carries out what a selected object's menu, links and buttons ask for, by passing each request to
 * the part of the program that can do it. Web addresses go to the internet object, which calls
 * back into the two static functions here when it has to ask about a file or report a refusal;
 * Install registers both along with the host. Requests about observing lists find the scene's
 * planner panel anew each time. When the internet object, the panel or the heads-up display is
 * absent, the answer is false, zero or no action.
 */
#include "app/TAppSelectionSceneHost.h"

#include <filesystem>

#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "foundation/geometry/TCartesian.h"
#include "app/StartUpMovies.h"
#include "foundation/strings/LString.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "internet/UNetscape.h"
#include "platform/TextUtils.h"
#include "plugins/THUDPlugin.h"
#include "plugins/UPlugins.h"
#include "selection/TSelection.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// Texts of the question before a file opens (info panel list).
constexpr SInt16 kStrings = 10080;
constexpr SInt16 kOpenFileTitle = 33;
constexpr SInt16 kOpenFileExplanation = 34;
constexpr SInt16 kOpenButton = 35;
constexpr SInt16 kCancelButton = 36;

// The alert when an address from data is refused (the internet texts).
constexpr SInt16 kInternetStrings = 10284;
constexpr SInt16 kRefusedTitle = 2;
constexpr SInt16 kRefusedExplanation = 3;

}  // namespace

// The selections' host and the two callbacks are set together, so an address opened through this
// host already has its question and its alert in place.
void TAppSelectionSceneHost::Install() {
  static TAppSelectionSceneHost host;
  TSelectionSceneHost::Set(&host);
  UNetscape::SetAddressQuestions(&AskToOpenFile, &ShowRefusedAddress);
}

bool TAppSelectionSceneHost::AskToOpenFile(const std::string& path) {
  LStr255 title(kStrings, kOpenFileTitle);
  // The title shows just the last part of the path and the explanation shows all of it: for
  // /a/b/c.txt the title gets c.txt. Both are converted from UTF-8 because the dialog strings are
  // MacRoman.
  const std::string name = UTF8ToMacRoman(std::filesystem::path(path).filename().string());
  title.ReplaceArg(1, LStr255(name.c_str()));
  LStr255 explanation(kStrings, kOpenFileExplanation);
  explanation.ReplaceArg(1, LStr255(UTF8ToMacRoman(path).c_str()));
  return UModalDialogs::AskUser2ButtonDialog(kStrings, title, explanation, kOpenButton, kCancelButton);
}

void TAppSelectionSceneHost::ShowRefusedAddress(const std::string& address) {
  LStr255 explanation(kInternetStrings, kRefusedExplanation);
  std::string shown = UTF8ToMacRoman(address);
  // Cut after the conversion, where one byte is one character, so no character is split. An
  // address of 121 characters is shown as its first 120 and three dots, 123 in all.
  if (shown.size() > 120) shown = shown.substr(0, 120) + "...";
  explanation.ReplaceArg(1, LStr255(shown.c_str()));
  UModalDialogs::AskUser(2, kInternetStrings, LStr255(kInternetStrings, kRefusedTitle), explanation,
                         UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
}

bool TAppSelectionSceneHost::OpenURL(const LStr255& link) {
  // An address from data: the internet object's one rule decides (no internet, no link).
  return gInternetConnection != nullptr && gInternetConnection->OpenDataURL(link);
}

bool TAppSelectionSceneHost::CanOpenURL() { return gInternetConnection != nullptr; }

bool TAppSelectionSceneHost::GetSkyInfoLink(const TSelection& selection, TScene* scene, LStr255& link, LStr255& args) {
  // Zeroed first, so a field the conversion does not fill is never read uninitialised.
  PSelection record{};
  UPlugins::Selection2PSelection(const_cast<TSelection*>(&selection), &record, scene);
  TDudiPlugin::GetGlimmerfeedLink(record, link);
  TDudiPlugin::GetGlimmerfeedArgs(record, args);
  // The link alone decides the result; the arguments are filled in either way and may be empty.
  return link.Length() > 0;
}

bool TAppSelectionSceneHost::GetForwardedSurfacePoint(const TSelection& selection, TCartesian& point) {
  if (gMouseInfo == nullptr) return false;
  const TSelection* held = gMouseInfo->GetLumenvaultSelection();
  // The held object must equal the one asked about, or the point would belong to a different
  // object. The tests stop at the first failure, so the point is not requested until the objects
  // match.
  return held != nullptr && held->AreEqual(&selection) && gMouseInfo->GetLumenvaultHUDSelectionSurfaceLatLong(point);
}

bool TAppSelectionSceneHost::PlaySound(TScene* scene, const LFile& file) {
  return startup_movies::PlaySound(scene, file);
}

bool TAppSelectionSceneHost::OpenEphemerisGenerator(TScene* scene, TSelection* selection) {
  if (selection == nullptr) return false;
  return TEphemerisGeneratorWindow::Open(selection, GetSituation(scene)) != nullptr;
}

bool TAppSelectionSceneHost::HasObservingListsWindow(TScene* scene) {
  const TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  // A panel alone is not enough: its lists browser must exist too.
  return panel != nullptr && panel->fObservingListsBrowser != nullptr;
}

long TAppSelectionSceneHost::CountObservingListEntries(TScene* scene) {
  TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  // A scene without a planner panel counts as having no lists, so a loop over the positions simply
  // does not run.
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
