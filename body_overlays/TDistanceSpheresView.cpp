/*
 * Shows one body's distance spheres and groups as browser rows and keeps rows and buttons in step
 * with the situation. LoadItems lays out the columns and BuildDataBrowser fills the rows from two
 * sources, the body's shared list and the delegate's entries owned by the situation. Button clicks
 * and situation messages both arrive in ListenToMessage, which redraws, rebuilds or opens the
 * editor. The shared list is reached through fPlanet, so the body has to be set before LoadItems
 * for its spheres to appear.
 */
#include "body_overlays/TDistanceSpheresView.h"

#include <string>
#include <vector>

#include "body_overlays/TDSBrowser.h"
#include "body_overlays/TDSItemComparator.h"
#include "body_overlays/TDSSphereGroupItem.h"
#include "body_overlays/TDSSphereItem.h"
#include "body_overlays/TDistanceSpheresEditorDialog.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"
#include "layers/solar_system/TSituationVariableDistanceSphere.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

// Column titles and their help texts.
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
// The situation's messages the view follows.
constexpr SInt32 kDateSetMessage = 9700;

// The one text index picks both the title and the help text, so the two string lists must keep the
// same order.
struct ColumnSetUp {
  DataBrowserPropertyID id;
  SInt16 text;
  SInt16 minimum, maximum, width;
  bool sortable;
  SInt16 justification;
  bool repeatableCheckbox, spans, visible;
};

// The columns are added in this order. The name column, for example, takes string 79 of both
// lists, starts 140 wide and may range from 100 to 300, while the check-box and colour columns
// have equal limits and so stay at 20 and 40.
constexpr ColumnSetUp kColumns[] = {
    {TDSItem::kShownColumn, 83, 20, 20, 20, false, 1, true, true, true},
    {TDSItem::kNameColumn, 79, 100, 300, 140, true, 0, false, true, true},
    {TDSItem::kColourColumn, 82, 40, 40, 40, false, 1, false, true, true},
    {TDSItem::kRadiusColumn, 81, 80, 200, 100, true, 0, true, true, true},
};

}  // namespace

TDistanceSpheresView::TDistanceSpheresView(LStream* stream) : LView(stream) {}

// The window list is walked as a copy, because ForgetView closes an editor and a closing window
// may leave the list during the walk.
TDistanceSpheresView::~TDistanceSpheresView() {
  // The rows go with the browser, a sub-pane; it must not call back into a view half gone.
  if (fBrowser != nullptr) fBrowser->SetView(nullptr);
  // An editor still open on this window changes nothing more.
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (auto* editor = dynamic_cast<TDistanceSpheresEditorDialog*>(window); editor != nullptr && editor->GetView() == this)
      editor->ForgetView();
}

void TDistanceSpheresView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) {
    // Closing the window may take this view with it, so no member is touched afterwards.
    if (LWindow* window = GetWindow()) window->DoClose();
    return;
  }
  // False while the panes are being linked, true again just before the first redraw.
  fSetUp = false;
  // From here a click on a linked button reaches ListenToMessage as a message whose number is the
  // button's pane ID.
  UReanimator::LinkListenerToControls(this, this, kWindowID);
  if (TSituation* situation = scene->GetSituation()) situation->AddListener(this);
  if (auto* browser = dynamic_cast<TDSBrowser*>(FindPaneByID(kBrowserPane))) {
    fBrowser = browser;
    browser->SetView(this);
    browser->fSelectable = true;
    browser->fTypeAheadEnabled = true;
    browser->fDeleteAllowed = true;
    browser->EnableFocusRing(true);
    LCommander::SwitchTarget(browser);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, browser));
  }
  fSetUp = true;
  Refresh();
}

// Looked up at each call and not kept, so the answer follows fPlanet; callers have to allow for
// null.
TDistanceSpheresDelegate* TDistanceSpheresView::GetDelegate() const { return TDistanceSpheresDelegate::Of(fPlanet); }

void TDistanceSpheresView::LoadItems(unsigned char) {
  // The pane is looked up here as well, so the columns can be loaded whether or not SetScene has
  // found the browser yet.
  fBrowser = dynamic_cast<TDSBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser == nullptr) return;
  fBrowser->SetView(this);
  {
    StDataBrowserDeferAdjustment defer(fBrowser);
    fBrowser->RemoveAllRows();
    // Old columns go first, otherwise a second call would add the four columns again beside the
    // old ones.
    fBrowser->RemoveAllColumns();
    fBrowser->SetDataBrowserScrollPosition(0, 0);
    for (const ColumnSetUp& c : kColumns)
      fBrowser->AddColumn(new TColumnInfo(c.id, LStr255(kColumnTitles, c.text), LStr255(kColumnHelp, c.text),
                                          c.minimum, c.maximum, c.width, c.sortable, c.justification,
                                          c.repeatableCheckbox, c.spans, c.visible),
                          true);
    fBrowser->SetDisclosureColumn(TDSItem::kNameColumn);
    fBrowser->SetSortColumn(TDSItem::kNameColumn);
  }
  // The comparator is in place before BuildDataBrowser inserts the first row.
  fBrowser->SetComparator(new TDSItemComparator, true);
  BuildDataBrowser();
  RefreshButtons();
}

void TDistanceSpheresView::BuildDataBrowser() {
  if (fBrowser == nullptr) return;
  {
    StDataBrowserDeferAdjustment defer(fBrowser);
    fBrowser->RemoveAllRows();
    TStaticPlanet* description = fPlanet != nullptr ? fPlanet->GetStaticPlanet() : nullptr;
    // A body without a list, or with a list of another class, gives null here; the owned entries
    // below are still added.
    auto* shared = description != nullptr
                       ? dynamic_cast<TSharedDistanceSpheresList*>(description->GetDistanceSpheresList())
                       : nullptr;
    if (shared != nullptr && shared->GetItems() != nullptr)
      for (auto const& [name, entry] : *shared->GetItems()) AddEntryToDatabrowser(entry, nullptr);
    // Entries in the delegate's list that the situation does not own get no row from this loop.
    if (TDistanceSpheresDelegate* delegate = GetDelegate(); delegate != nullptr && delegate->GetItems() != nullptr)
      for (TDistanceSphereBase* item : *delegate->GetItems())
        if (item->GetIsOwnedBySituation()) AddEntryToDatabrowser(item, nullptr);
  }
  // Selected once the rows are in their order.
  fBrowser->SelectFirstItem();
  RefreshButtons();
}

// A group's row always goes to the top level, whatever parent is given. A sphere goes under the
// given parent, or else under the row found by its group's name; an entry that is neither is
// passed over.
void TDistanceSpheresView::AddEntryToDatabrowser(TDistanceSphereBase* entry, TDSSphereGroupItem* parent) {
  if (fBrowser == nullptr || entry == nullptr) return;
  if (auto* group = dynamic_cast<TDistanceSphereGroup*>(entry)) {
    // An owned group shows its spheres as they come from the delegate, under its row.
    auto* row = new TDSSphereGroupItem(this, group);
    // The group's row has to be in the browser before its spheres, which name it as their parent.
    fBrowser->InsertItem(row, nullptr);
    if (group->GetChildren() != nullptr)
      for (auto const& [name, child] : *group->GetChildren()) fBrowser->InsertItem(new TDSSphereItem(this, child), row);
    row->SetContainerOpen(true);
    return;
  }
  auto* sphere = dynamic_cast<TDistanceSphere*>(entry);
  if (sphere == nullptr) return;
  // A sphere whose group name is "Near" goes under the top-level group row "Near"; with an empty
  // name, or no such row yet, parent stays null and the sphere stands at the top level.
  if (parent == nullptr) {
    std::string groupName;
    sphere->GetGroupName(groupName);
    if (!groupName.empty()) parent = FindGroupRow(groupName);
  }
  fBrowser->InsertItem(new TDSSphereItem(this, sphere), parent);
  if (parent != nullptr) parent->SetContainerOpen(true);
}

// Looks at the top rows and their direct children, which is as deep as the rows go. The caller
// makes sure there is a browser.
bool TDistanceSpheresView::AnyRadiusChanged() const {
  bool changed = false;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* top = nullptr;
    rows.FetchItemAt(i, top);
    if (top == nullptr) continue;
    // Every row is asked, so that each keeps the text it will show.
    if (top->HasChangedSinceLastDraw(TDSItem::kRadiusColumn)) changed = true;
    for (ArrayIndexT k = 1; k <= ArrayIndexT(top->GetNumberOfChildren()); ++k)
      if (top->GetChild(k)->HasChangedSinceLastDraw(TDSItem::kRadiusColumn)) changed = true;
  }
  return changed;
}

// The row is compared by address and never read, so it need not point to a live row.
bool TDistanceSpheresView::HoldsRow(const TDataBrowserItem* row) const {
  if (fBrowser == nullptr || row == nullptr) return false;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* top = nullptr;
    rows.FetchItemAt(i, top);
    if (top == row) return true;
    for (ArrayIndexT k = 1; top != nullptr && k <= ArrayIndexT(top->GetNumberOfChildren()); ++k)
      if (top->GetChild(k) == row) return true;
  }
  return false;
}

TDSSphereGroupItem* TDistanceSpheresView::FindGroupRow(const std::string& name) const {
  if (fBrowser == nullptr) return nullptr;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    // The cast gives null for an empty fetch and for a sphere's row, so both are passed over.
    auto* group = dynamic_cast<TDSSphereGroupItem*>(row);
    if (group != nullptr && group->GetObject() != nullptr && group->GetObject()->GetName() == name) return group;
  }
  return nullptr;
}

void TDistanceSpheresView::RefreshButtons() {
  if (auto* add = dynamic_cast<LControl*>(FindPaneByID(kAddSpherePane))) add->Enable();
  auto* remove = dynamic_cast<LControl*>(FindPaneByID(kRemovePane));
  if (remove == nullptr) return;
  // No browser, no selection, or a row without an editable object all end with the remove button
  // disabled.
  auto* row = fBrowser != nullptr ? dynamic_cast<TDSItem*>(fBrowser->GetSelectedItem()) : nullptr;
  if (row != nullptr && row->GetObject() != nullptr && row->GetObject()->GetEditable())
    remove->Enable();
  else
    remove->Disable();
}

// A selected group is the target itself, and a selected sphere leads to the group it lies in, so
// the new sphere lands beside it. A sphere at the top level gives no target.
void TDistanceSpheresView::AddSphere() {
  TDSSphereGroupItem* target = nullptr;
  TDataBrowserItem* selected = fBrowser != nullptr ? fBrowser->GetSelectedItem() : nullptr;
  if (auto* group = dynamic_cast<TDSSphereGroupItem*>(selected))
    target = group;
  else if (selected != nullptr)
    target = dynamic_cast<TDSSphereGroupItem*>(selected->GetParent());
  // A group that may not be edited (the radio sphere's) takes no new spheres.
  if (target != nullptr && (target->GetObject() == nullptr || !target->GetObject()->GetEditable())) target = nullptr;
  // The null object asks for a new entry and false for a sphere; the entry itself is added by the
  // editor on OK.
  if (auto* dialog = TDistanceSpheresEditorDialog::CreateDSEditDialog(this, target, nullptr, false))
    dialog->ShowAsSheet();
}

void TDistanceSpheresView::AddGroup() {
  if (auto* dialog = TDistanceSpheresEditorDialog::CreateDSEditDialog(this, nullptr, nullptr, true))
    dialog->ShowAsSheet();
}

void TDistanceSpheresView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case TDistanceSpheresDelegate::kRemovingAllMessage:
      // Deselecting now keeps the selection from pointing to an entry that is about to go.
      if (fBrowser != nullptr) fBrowser->DeselectAllItems();
      return;
    case TDistanceSpheresDelegate::kChangeMessage:
      // A redraw is enough here: the rows stay, and with them the selection.
      Refresh();
      RefreshButtons();
      return;
    case TDistanceSpheresDelegate::kOwnedEntriesMessage:
      // The rows are made anew, so the selection moves to the first one; the buttons are refreshed
      // inside the call.
      BuildDataBrowser();
      Refresh();
      return;
    // AnyRadiusChanged is tested last because it makes the rows keep their new texts. Run on a
    // hidden browser, it would use up the change without a redraw.
    case kDateSetMessage:
      // Drawn again when a radius shown changed with the time (the radio sphere's).
      if (fBrowser != nullptr && fBrowser->IsVisible() && fBrowser->HasProperty(TDSItem::kRadiusColumn) &&
          AnyRadiusChanged())
        fBrowser->Refresh();
      return;
    case kAddSpherePane:
      AddSphere();
      return;
    case kAddGroupPane:
      AddGroup();
      return;
    case kRemovePane:
      // The button takes the same path as the Delete key in the browser.
      if (fBrowser != nullptr) fBrowser->DeleteKeyHit();
      return;
    default:
      return;
  }
}
