/*
 * Extends a table of places so that it works on panes outside itself, reached through fListView,
 * which has to be set from outside. Showing, hiding and typing run the base behaviour first and
 * then update the window's panes. Deleting goes from the selected row to its city, asks the user,
 * and takes the city out of the listed body's city list.
 */
#include "location_dialog/TLocationBrowser.h"

#include <string>

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/UAskUser.h"
#include "location_dialog/TLocationItem.h"
#include "location_dialog/TLocationListView.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TNavTableTypingTimeout.h"

namespace {

constexpr SInt16 kAlertStrings = 10150;
constexpr SInt16 kRemoveQuestionItem = 32, kRemoveExplanationItem = 33, kRemoveButtonItem = 34;
constexpr SInt16 kStandardCancel = 32766;
using UAskUser::kNoButton;

}  // namespace

TLocationBrowser::TLocationBrowser(LStream* stream) : TDataBrowser(stream) {
  fTypeAheadEnabled = true;
  fDeleteAllowed = true;
}

TLocationBrowser::~TLocationBrowser() = default;

void TLocationBrowser::ShowSelf() {
  TDataBrowser::ShowSelf();
  // Checked after the base call, so the table itself still appears while no list view is set.
  if (fListView == nullptr) return;
  for (PaneIDT id : {TLocationListView::kRemoveButton, TLocationListView::kPanoramaButton})
    if (LPane* pane = fListView->FindWindowPane(id)) pane->Show();
}

void TLocationBrowser::HideSelf() {
  TDataBrowser::HideSelf();
  if (fListView == nullptr) return;
  for (PaneIDT id : {TLocationListView::kRemoveButton, TLocationListView::kPanoramaButton})
    if (LPane* pane = fListView->FindWindowPane(id)) pane->Hide();
}

void TLocationBrowser::DoAddChar(unsigned char c) {
  TDataBrowser::DoAddChar(c);
  // The name field shows what is being typed.
  if (fListView == nullptr) return;
  // Asked for after the base has handled the character; without a timeout object the name field
  // keeps its text.
  TNavTableTypingTimeout* typing = GetTypingTimeout();
  if (LPane* name = fListView->FindWindowPane(TLocationListView::kNameField); name != nullptr && typing != nullptr)
    name->SetDescriptor(typing->GetString());
}

void TLocationBrowser::DeleteKeyHit() {
  auto* row = dynamic_cast<TLocationItem*>(GetSelectedItem());
  if (row == nullptr || row->GetCity() == nullptr || fListView == nullptr) return;
  LStr255 question(kAlertStrings, kRemoveQuestionItem);
  std::string text(reinterpret_cast<const char*>(question.ConstTextPtr()), std::size_t(question.Length()));
  // Only the first "@1" is replaced: "Remove @1?" with a city named Paris becomes "Remove Paris?".
  if (const std::size_t at = text.find("@1"); at != std::string::npos) text.replace(at, 2, row->GetCity()->fName);
  // A Str255 keeps its length in one byte, so a longer question loses its end.
  if (text.size() > 255) text.resize(255);
  const SInt32 answer = UModalDialogs::AskUser(0, kAlertStrings, LStr255(text.c_str()),
                                               LStr255(kAlertStrings, kRemoveExplanationItem), kRemoveButtonItem,
                                               kStandardCancel, kNoButton, nullptr);
  if (answer != UModalDialogs::kAnswerOK) return;
  // Without a listed body or its city list, a confirmed removal changes nothing.
  TStaticPlanet* body = fListView->GetListedBody();
  if (body != nullptr && body->GetCityList() != nullptr) body->GetCityList()->RemoveCityFromList(row->GetCity());
}
