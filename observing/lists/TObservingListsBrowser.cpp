/*
 * Keeps the observing lists as rows and carries their changes to their files and to the session
 * browser. Selecting drives most of it: SelectItem saves what is pending, fills the session
 * browser through the filter and has the view refresh its buttons. The rows' fNeedsWriting flag
 * links the steps, as WriteSession clears it on success and leaves it set on failure for a later
 * attempt. Session rows point at objects of the list, so they must be removed before their list is
 * deleted.
 */
#include "observing/lists/TObservingListsBrowser.h"

#include <cstdio>

#include "document/TSituation.h"
#include "find/TPlanetItem.h"
#include "find/TSelectionItem.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/TSessionBrowser.h"
#include "observing/lists/UObservingListFiles.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"

using namespace ObservingListFiles;

namespace {
// Values of the session view's filter popup.
constexpr SInt32 kShowAll = 1, kShowVisibleTonight = 2, kShowLogged = 3, kShowNotLogged = 4;
// Answers that delete (the first button, or the standard first button of a stand-in alert).
bool AnswersDelete(SInt32 answer) {
  return answer == TObservingListsBrowser::kDeleteButtonItem || answer == UAskUser::kOKAnswer;
}
constexpr SInt16 kExportFailedTitleItem = 54, kExportFailedMessageItem = 55;
}  // namespace

TObservingListsBrowser::TObservingListsBrowser(LStream* stream) : TDataBrowser(stream) {}

TObservingListsBrowser::~TObservingListsBrowser() {
  // Pending writes come first, because the rows that hold the data are removed right after.
  for (TObservingListItem* list : GetLists()) {
    if (list->fNeedsWriting) WriteSession(list);
  }
  DeselectAllItems();
  RemoveAllRows();
  // The panel's pointer is cleared only while it still names this browser, so another browser set
  // there in the meantime stays connected.
  if (fPlannerPanel != nullptr && fPlannerPanel->fObservingListsBrowser == this)
    fPlannerPanel->fObservingListsBrowser = nullptr;
}

TSessionBrowser* TObservingListsBrowser::GetSessionBrowser() const {
  return fPlannerPanel != nullptr ? fPlannerPanel->fSessionBrowser : nullptr;
}

TObservingListItem* TObservingListsBrowser::GetSelectedList() const {
  // The cast gives null both for no selection and for a selected row that is not a list, so
  // callers need a single test.
  return dynamic_cast<TObservingListItem*>(GetSelectedItem());
}

std::vector<TObservingListItem*> TObservingListsBrowser::GetLists() {
  std::vector<TObservingListItem*> lists;
  // fItems counts from 1. The result is a snapshot of plain pointers that stay valid only as long
  // as their rows do.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    if (auto* list = dynamic_cast<TObservingListItem*>(row)) lists.push_back(list);
  }
  return lists;
}

TObservingListItem* TObservingListsBrowser::GetListAt(long position) {
  // With three rows, positions 1 to 3 are accepted, while 0 and 4 give null. A row of another type
  // gives null as well.
  if (position < 1 || position > long(fItems.GetCount())) return nullptr;
  TDataBrowserItem* row = nullptr;
  fItems.FetchItemAt(ArrayIndexT(position), row);
  return dynamic_cast<TObservingListItem*>(row);
}

void TObservingListsBrowser::SelectItem(TDataBrowserItem* item) {
  // This must happen before the base class changes the selection, since GetSelectedList would then
  // return the new list.
  if (TObservingListItem* previous = GetSelectedList(); previous != nullptr && previous->fNeedsWriting)
    WriteSession(previous);
  auto* list = dynamic_cast<TObservingListItem*>(item);
  // A row that is not a list is refused and the present selection stays. Only a real null goes on
  // to deselect.
  if (list == nullptr && item != nullptr) return;
  if (list != nullptr) {
    FillCurrentListBrowser(list);
  } else if (TSessionBrowser* session = GetSessionBrowser()) {
    // Nothing chosen (deselecting): the rows of the list that was shown go.
    session->RemoveAllRows();
  }
  TDataBrowser::SelectItem(list);
  if (fPlannerPanel != nullptr) {
    // The refresh comes after the base call because RefreshControls asks for the selected list.
    // The view is found by its class ID, so its pane ID has to be the same value.
    if (auto* view = dynamic_cast<TObservingListView*>(fPlannerPanel->FindPaneByID(TObservingListView::class_ID)))
      view->RefreshControls();
  }
}

void TObservingListsBrowser::AddSelectionToList(TObservingListItem* list, const TSelection* selection) {
  if (list == nullptr || selection == nullptr) return;
  {
    StDataBrowserDeferAdjustment defer(this);
    // The list gets its own copy, and the caller keeps the object passed in.
    list->AppendClone(*selection);
  }
  Refresh();
  list->fNeedsWriting = true;
  WriteSession(list);
  // Adding to a list that is not selected leaves the session rows alone. For the selected one the
  // rows are rebuilt through the filter, so the new object appears only if it passes.
  if (list == GetSelectedList()) FillCurrentListBrowser(list);
}

TObservingListItem* TObservingListsBrowser::CreateNewObservingList(const TSelection* selection) {
  LFile file;
  long number = 0;
  // The file is made before the row, so a failure here leaves the browser unchanged.
  if (!CreateNewListFile(file, number)) {
    std::fprintf(stderr, "observing lists: no file for a new list could be made in the lists' folder\n");
    return nullptr;
  }
  TObservingListItem* list = nullptr;
  {
    StDataBrowserDeferAdjustment defer(this);
    list = new TObservingListItem(file);
    if (selection != nullptr) list->AppendClone(*selection);
    InsertItem(list, nullptr);
  }
  // EditSelectedList works on the selection only, so the new list has to be selected before it is
  // called.
  SelectItem(list);
  Refresh();
  list->fNeedsWriting = true;
  WriteSession(list);
  EditSelectedList(true);
  return list;
}

bool TObservingListsBrowser::WriteSession(TObservingListItem* list) {
  if (list == nullptr) return false;
  list->fNeedsWriting = false;
  TValueList values(true, kListVersion);
  list->WriteToValueList(&values);
  if (WriteListFile(list->fFile, values)) return true;
  // Kept as changed, so the next selection change or the end of the run tries again.
  list->fNeedsWriting = true;
  // The path can be null, and the message then prints a placeholder in its stead.
  const std::string* path = list->fFile.GetPathPtr();
  std::fprintf(stderr, "observing lists: %s could not be written\n", path != nullptr ? path->c_str() : "(no file)");
  return false;
}

void TObservingListsBrowser::SetSelectedSessionNeedsWriting(bool needs) {
  if (TObservingListItem* list = GetSelectedList()) list->fNeedsWriting = needs;
}

void TObservingListsBrowser::GetSelectedListName(LStr255& name) const {
  const TObservingListItem* list = GetSelectedList();
  name = list != nullptr ? list->GetName() : LStr255();
}

// Empties the session browser and then inserts one row for each object that passes the filter, so
// an empty result still clears the old rows. A null list returns earlier and leaves the rows as
// they are.
void TObservingListsBrowser::FillCurrentListBrowser(TObservingListItem* list) {
  TSessionBrowser* session = GetSessionBrowser();
  if (list == nullptr || session == nullptr) return;
  StDataBrowserDeferAdjustment defer(session);
  session->RemoveAllRows();
  // Without a filter popup every object is shown, and a popup value outside the known ones has the
  // same effect.
  SInt32 filter = kShowAll;
  if (auto* show = dynamic_cast<LControl*>(fPlannerPanel->FindPaneByID(TObservingListView::kShowPane)))
    filter = show->GetValue();
  TScene* scene = fPlannerPanel->GetScene();
  // Without a scene the session browser's own situation is used for the filter.
  TSituation* situation = scene != nullptr ? scene->GetSituation() : session->GetSituation();
  for (long i = 0; i < list->CountSelections(); ++i) {
    TSelection* selection = list->GetSelection(i);
    bool shown = true;
    switch (filter) {
      case kShowVisibleTonight: shown = selection->IsVisibleTonight(situation); break;
      case kShowLogged: shown = selection->GetNumberOfLogEntries(situation) > 0; break;
      // This is the exact complement of the logged filter: a count of 1 is logged, 0 or less is
      // not, so each object passes one of the two.
      case kShowNotLogged: shown = selection->GetNumberOfLogEntries(situation) <= 0; break;
      default: break;
    }
    if (!shown) continue;
    // Solar system bodies need their own row class, so this test comes before the general
    // selection row.
    if (auto* body = dynamic_cast<TPlanetSelection*>(selection))
      session->InsertItem(new TPlanetItem(body, false, true, TPlanetItem::kBodyRow, false), nullptr);
    else
      session->InsertItem(new TSelectionItem(selection, false, 1), nullptr);
  }
}

void TObservingListsBrowser::DeleteKeyHit() {
  TObservingListItem* list = GetSelectedList();
  if (list == nullptr) return;
  TSessionBrowser* session = GetSessionBrowser();
  // The count is of the rows shown, after the filter: a list of 12 objects with 3 passing asks
  // about 3. With no rows shown the list is deleted without a question.
  const long shown = session != nullptr ? long(session->GetItemCount(-1, false)) : 0;
  bool remove = shown < 1;
  if (!remove) {
    LStr255 title(kAlertStrings, kDeleteTitleItem), message(kAlertStrings, kDeleteMessageItem);
    const LStr255 count(shown);
    title.ReplaceArg(1, list->GetName());
    title.ReplaceArg(2, count);
    message.ReplaceArg(1, list->GetName());
    message.ReplaceArg(2, count);
    remove = AnswersDelete(UAskUser::AskUser(0, kAlertStrings, title, message, kDeleteButtonItem,
                                             UAskUser::kStandardButton, UAskUser::kNoButton, nullptr));
  }
  if (remove) {
    // The session rows point at objects the list owns, so they go before the list's row does.
    if (session != nullptr) session->RemoveAllRows();
    // A file that cannot be deleted does not keep the row.
    list->fFile.DeleteFile();
    // A set flag would let a selection change write the list again and bring back the deleted
    // file.
    list->fNeedsWriting = false;
    // Deleting is allowed just for the base call, whatever the setting was, and the earlier value
    // is then put back.
    const bool allowed = fDeleteAllowed;
    fDeleteAllowed = true;
    TDataBrowser::DeleteKeyHit();
    fDeleteAllowed = allowed;
    // If another list is selected after the deletion, its objects take the place of the removed
    // rows.
    if (TObservingListItem* next = GetSelectedList()) FillCurrentListBrowser(next);
  }
  // This also runs after a refusal. After a deletion that leaves nothing selected, it disables the
  // buttons.
  if (fPlannerPanel != nullptr) {
    if (auto* view = dynamic_cast<TObservingListView*>(fPlannerPanel->FindPaneByID(TObservingListView::class_ID)))
      view->RefreshControls();
  }
}

void TObservingListsBrowser::EditSelectedList(bool newList) {
  if (sPlannerOpener != nullptr && GetSelectedList() != nullptr) sPlannerOpener(this, newList);
}

void TObservingListsBrowser::ExportSelectedList2File() {
  TSessionBrowser* session = GetSessionBrowser();
  if (session == nullptr) return;
  LStr255 name;
  GetSelectedListName(name);
  TFileDialog dialog;
  dialog.SetTypeToFilter('TEXT');
  LFile chosen;
  LStr255 chosenName;
  // Cancelling the dialog ends the export without a message; the alert below is only for an export
  // that failed.
  if (!dialog.GetFileToSave(chosen, chosenName, ExportFileName(name), nullptr)) return;
  if (session->ExportToTextFile(chosen)) return;
  LStr255 title(kAlertStrings, kExportFailedTitleItem);
  title.ReplaceArg(1, name);
  UAskUser::AskUser(2, kAlertStrings, title, LStr255(kAlertStrings, kExportFailedMessageItem), UAskUser::kStandardButton,
                    UAskUser::kNoButton, UAskUser::kNoButton, GetWindow());
}
