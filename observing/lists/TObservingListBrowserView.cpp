/*
 * Prepares the lists browser, fills it with one row per list file and answers the New and Delete
 * buttons. The view reaches the browser through the panel's pointer, so the panel must have wired
 * itself in before SetScene is called. SetScene loads and sorts the rows, selects the first one
 * and arms a task that fills the session browser later. The Delete button is brought up to date
 * after each of these actions, following whether a list is selected.
 */
#include "observing/lists/TObservingListBrowserView.h"

#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListItemComparator.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/UObservingListFiles.h"
#include "scene/TScene.h"
#include "side_panels/TFirstShowTask.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {
constexpr SInt16 kNameTitle = 1;
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr DataBrowserPropertyID kNameColumn = 'Name';
}  // namespace

TObservingListBrowserView::TObservingListBrowserView(LStream* stream) : LView(stream) {}

TObservingListBrowserView::~TObservingListBrowserView() = default;

void TObservingListBrowserView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  // The pane IDs serve twice: they find the buttons here and are the message numbers that
  // ListenToMessage switches on.
  for (PaneIDT id : {kNewPane, kDeletePane}) {
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->AddListener(this);
  }
}

void TObservingListBrowserView::EnableDeleteButton() {
  auto* button = dynamic_cast<LControl*>(FindPaneByID(kDeletePane));
  if (button == nullptr) return;
  TObservingListsBrowser* lists = fPlannerPanel != nullptr ? fPlannerPanel->fObservingListsBrowser : nullptr;
  if (lists != nullptr && lists->GetSelectedList() != nullptr)
    button->Enable();
  else
    button->Disable();
}

void TObservingListBrowserView::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fPlannerPanel == nullptr) return;
  TObservingListsBrowser* lists = fPlannerPanel->fObservingListsBrowser;
  if (lists == nullptr) return;
  switch (message->GetMessage()) {
    case kDeletePane:
      // The button is checked again afterwards because the deletion can change what is selected.
      lists->DeleteKeyHit();
      EnableDeleteButton();
      break;
    case kNewPane:
      lists->CreateNewObservingList(nullptr);
      EnableDeleteButton();
      break;
    default:
      break;
  }
}

// Does the full setup and loading on each call with a scene; the panel therefore calls it once and
// uses the mixin's version for later scenes.
void TObservingListBrowserView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  TObservingListsBrowser* lists = fPlannerPanel != nullptr ? fPlannerPanel->fObservingListsBrowser : nullptr;
  if (scene == nullptr || lists == nullptr) return;
  {
    // The inner block ends the deferral before the first row is selected below.
    StDataBrowserDeferAdjustment defer(lists);
    lists->SetDisclosureColumn(0);
    lists->fReserveDisclosureSpace = false;
    lists->RefreshWithHeader();
    lists->fTypeAheadEnabled = true;
    lists->fStriped = true;
    lists->fDeleteAllowed = true;
    // Keeps a second call from adding the name column twice.
    if (lists->FindColumn(kNameColumn) == nullptr) {
      SDimension16 size;
      lists->GetFrameSize(size);
      // The column's sizes come from the frame: a frame 200 wide passes 200, 220 and 200.
      const SInt16 width = SInt16(size.width);
      lists->AddColumn(new TColumnInfo(kNameColumn, LStr255(kColumnTitles, kNameTitle), LStr255(kColumnHelp, kNameTitle),
                                       width, SInt16(width + 20), width, true, 0, false, true, true),
                       false);
    }
    AddObservingListsToBrowser();
    lists->SetSortColumn(kNameColumn);
    lists->SetComparator(new TObservingListItemComparator, true);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, lists));
  }
  // The first row is selected now; its objects fill the session browser once the panel is
  // seen (the lists browser's own selection would fill it at once).
  if (lists->GetSelectedList() == nullptr) {
    TDataBrowserItem* first = nullptr;
    // Naming the base class bypasses the override in the lists browser. Item positions start at 1,
    // and an empty browser leaves nothing selected.
    if (lists->GetItems().FetchItemAt(1, first) && first != nullptr) lists->TDataBrowser::SelectItem(first);
    if (auto* session = dynamic_cast<TObservingListView*>(fPlannerPanel->FindPaneByID(TObservingListView::class_ID)))
      session->RefreshControls();
  }
  // The task is made once and kept. It holds a plain pointer to this view, which is sound because
  // the view owns the task. It is armed only if there is a list to show.
  if (fFirstFill == nullptr) fFirstFill = std::make_unique<TFirstShowTask>(*fPlannerPanel, [this] { FillSessionWithSelectedList(); });
  if (lists->GetSelectedList() != nullptr) fFirstFill->Arm();
  EnableDeleteButton();
}

// Looks up the selection when the task runs, not when it was armed, so a list chosen in the
// meantime is the one shown.
void TObservingListBrowserView::FillSessionWithSelectedList() {
  TObservingListsBrowser* lists = fPlannerPanel != nullptr ? fPlannerPanel->fObservingListsBrowser : nullptr;
  if (lists == nullptr) return;
  if (TObservingListItem* selected = lists->GetSelectedList()) lists->FillCurrentListBrowser(selected);
}

void TObservingListBrowserView::AddObservingListsToBrowser() {
  TObservingListsBrowser* lists = fPlannerPanel != nullptr ? fPlannerPanel->fObservingListsBrowser : nullptr;
  if (lists == nullptr) return;
  LFile folder;
  // If the folder can't be had or read, the browser simply stays without rows.
  if (!ObservingListFiles::GetFolder(true, folder)) return;
  std::vector<LFile> files;
  if (!folder.GetChildren(files)) return;
  for (const LFile& file : files) {
    // Temporary files of an interrupted write are not lists; folders neither.
    std::string name;
    if (file.RepresentsFolder() || !file.GetFileName(name) || name.empty() || name[0] == '.') continue;
    // Compares the end of the name with the extension. With an extension of 4 characters, a name
    // of 9 is compared from position 5. The length test comes first so that the subtraction can't
    // wrap below zero.
    if (name.size() > LFile::GetTempExtension().size() &&
        name.compare(name.size() - LFile::GetTempExtension().size(), std::string::npos, LFile::GetTempExtension()) == 0)
      continue;
    lists->InsertItem(TObservingListItem::ReadingObjectsWhenAsked(file), nullptr);
  }
}
