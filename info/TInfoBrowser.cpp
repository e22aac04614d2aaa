/*
 * Turns an array of info atoms into grouped rows and keeps the views embedded in some rows aligned
 * with them. SetInfoAtoms is the entry point: it drops the old rows, takes over the new atoms,
 * then has AddGroupItem pick out the atoms of each group while MakeRowForAtom chooses a row class
 * by atom type. Rows use the atoms, so rows are removed before atoms are deleted. Scrolling,
 * resizing and rebuilding end in AdjustImageSizeForItems, which repositions the embedded views. A
 * generation counter tells rows when their cached values are out of date.
 */
#include "info/TInfoBrowser.h"

#include "foundation/containers/TArray.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "framework/UThemeDrawing.h"
#include "selection/TDescriptionAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionAtom.h"
#include "info/THRDiagramItem.h"
#include "info/TDescriptionItem.h"
#include "info/TExportButtonItem.h"
#include "info/TInfoGroup.h"
#include "info/TInfoPanel.h"
#include "info/TMainGroup.h"
#include "info/TObjectPopupItem.h"
#include "info/TObservingConditionsButtonItem.h"
#include "info/TRiseSetTransitButtonItem.h"
#include "info/TSceneAssociatedItem.h"
#include "info/TShowLogsButtonItem.h"
#include "info/TSpacerItem.h"
#include "info/TWebInfoButtonItem.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"

namespace {
// Column titles and their help texts.
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr SInt16 kColumnTitleItem = 1;
// Captions of the log and export buttons (list 10080).
constexpr SInt16 kExportCaptionItem = 31;
constexpr SInt16 kLogsCaptionItem = 32;
constexpr SInt16 kConditionsAddressList = 10031;
constexpr SInt16 kConditionsAddressItem = 25;

// The groups of an object's rows and of the scene's, in their order: title item of list
// 10080, group id.
struct GroupRow {
  SInt16 titleItem;
  UInt32 group;
};
// Array order is display order, not id order: the first entry shows group 2 under title item 3.
constexpr GroupRow kSelectionGroups[] = {{3, 2}, {1, 1}, {7, 5}, {5, 3}, {6, 4}, {4, 6}};
constexpr GroupRow kSceneGroups[] = {{11, 7}, {9, 8}, {10, 9}};
constexpr SInt16 kMainGroupTitleItem = 2;
constexpr SInt16 kHRDiagramTitleItem = 12;
constexpr SInt16 kSceneViewTitleItem = 15;
}  // namespace

TInfoBrowser::TInfoBrowser(LStream* stream) : TDataBrowser(stream) { InitInfoBrowser(); }

TInfoBrowser::TInfoBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                           LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, name, superCommander) {
  InitInfoBrowser();
}

// Shared by both constructors. Row heights must vary because a description row grows with its text
// while button rows stay at a fixed height.
void TInfoBrowser::InitInfoBrowser() {
  fVariableRowHeights = true;
  fSelectable = false;
  fStriped = false;
  fColumnsReorderable = false;
  fSaveColumnSettings = false;
}

TInfoBrowser::~TInfoBrowser() {
  // The rows go before the atoms they show.
  RemoveAllRows();
  TInfoAtom::DeleteInfoAtomArray(fInfoAtoms);
}

SInt16 TInfoBrowser::GetFrameWidth() const { return fFrameSize.width; }

void TInfoBrowser::MakeColumns() {
  StDataBrowserDeferAdjustment defer(this);
  fWidenDisclosureColumn = false;
  RefreshWithHeader();
  // The value column takes the rounding remainder, so the two always fill the frame: 301 pixels
  // split into 150 and 151.
  const SInt16 title = SInt16(fFrameSize.width / 2);
  const SInt16 value = SInt16(fFrameSize.width - title);
  const LStr255 heading(kColumnTitles, kColumnTitleItem);
  const LStr255 help(kColumnHelp, kColumnTitleItem);
  // A heading, which has no value, runs on across the value column.
  if (FindColumn(kTitleColumn) == nullptr)
    AddColumn(new TColumnInfo(kTitleColumn, heading, help, title, title, title, false, 0, false, true, true), false);
  // Each column is added only if it is missing, so a repeated call doesn't duplicate it.
  if (FindColumn(kValueColumn) == nullptr)
    AddColumn(new TColumnInfo(kValueColumn, heading, help, value, value, value, false, 0, false, false, true), false);
  SetDisclosureColumn(kTitleColumn);
}

void TInfoBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  // The base class goes first because the widths below are taken from the updated fFrameSize.
  TDataBrowser::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (widthDelta == 0) return;
  const SInt16 title = SInt16(fFrameSize.width / 2);
  const SInt16 value = SInt16(fFrameSize.width - title);
  for (auto [id, width] : {std::pair{kTitleColumn, title}, std::pair{kValueColumn, value}}) {
    if (TColumnInfo* column = FindColumn(id)) {
      // Minimum and maximum are set along with the width, keeping each column fixed at its half of
      // the frame.
      column->fMinWidth = column->fMaxWidth = width;
      column->fWidth = width;
    }
  }
  AdjustImageSize(refresh);
  Refresh();
}

bool TInfoBrowser::ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  const bool moved = TDataBrowser::ScrollPinnedImageBy(leftDelta, topDelta, refresh);
  // Embedded views are separate panes that have to be moved to their rows' new place, which is
  // needed only if the image really scrolled.
  if (moved) AdjustImageSizeForItems(&fItems, refresh);
  return moved;
}

void TInfoBrowser::AdjustImageSize(bool refreshHeader) {
  TDataBrowser::AdjustImageSize(refreshHeader);
  // While adjustment is deferred the views stay where they are. SetInfoAtoms therefore calls
  // AdjustImageSize itself once its deferring block has closed.
  if (!fDeferAdjustment) AdjustImageSizeForItems(&fItems, refreshHeader);
}

void TInfoBrowser::AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh) {
  if (rows == nullptr) return;
  // Item indexes start at 1. The walk goes down into expanded rows only, so views under a closed
  // heading are not repositioned.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* view = dynamic_cast<TViewDataBrowserItem*>(row)) view->AdjustPanePositionToBrowserSize(refresh);
    if (row != nullptr && row->IsExpanded() && row->GetNumberOfChildren() > 0)
      AdjustImageSizeForItems(row->GetChildren(), refresh);
  }
}

void TInfoBrowser::DrawBackground(const FRect& rect, SInt32) {
  // The utility window's background: brush 7 while active, 8 while not.
  const bool active = IsActive() && IsEnabled();
  UThemeDrawing::PaintWithBrush(rect, active ? 7 : 8);
}

void TInfoBrowser::RefreshValueColumn(bool deferred) {
  // The count goes up before the update, so that values cached under the old generation are
  // already stale when the cells are looked at.
  ++fValueGeneration;
  UpdateColumn(kValueColumn, deferred);
}

void TInfoBrowser::SetInfoAtoms(TArray<TInfoAtom*>* atoms, TSelection* selection) {
  // Set before any row is built, since MakeRowForAtom hands fSelection to the rows it makes.
  fSelection = selection;
  {
    StDataBrowserDeferAdjustment defer(this);
    // The rows hold the atoms: they go first.
    RemoveAllRows();
    // The same array may be passed again to rebuild the rows; deleting it then would leave the new
    // rows with dead atoms.
    if (atoms != fInfoAtoms) TInfoAtom::DeleteInfoAtomArray(fInfoAtoms);
    fInfoAtoms = atoms;
    ++fValueGeneration;
    if (fInfoAtoms == nullptr) {
      // Only emptied (the panel lets go of what it showed).
    } else if (fSelection != nullptr) {
      auto* main = new TMainGroup(LStr255(kInfoPanelStrings, kMainGroupTitleItem), kMainGroup, fSelection, GetScene());
      // The main group is inserted here and passed as the parent, so its heading is there even if
      // no atom belongs to it. The other groups get a heading only when an atom turns up.
      InsertItem(main, nullptr);
      AddGroupItem(LStr255(), kMainGroup, main);
      for (const GroupRow& g : kSelectionGroups) AddGroupItem(LStr255(kInfoPanelStrings, g.titleItem), g.group, nullptr);
    } else {
      for (const GroupRow& g : kSceneGroups) AddGroupItem(LStr255(kInfoPanelStrings, g.titleItem), g.group, nullptr);
    }
    // The diagram and the scene view close the list with an object chosen too: the panel
    // always holds a chosen object once it has started (the Moon, then whatever the user
    // picks), so groups shown only without one could never be opened, and the diagram's
    // marker is there to show where the chosen star lies among the others. Under an object
    // they start closed (each opened once stays open, as the user left it), so that every
    // new choice does not build two views at the foot of its list unasked.
    const TProduct* edition = TProduct::GetProduct(true);
    // A browser that was only emptied gets no view groups, and neither does an edition without the
    // diagram; the scene view depends on the same test.
    if (fInfoAtoms != nullptr && edition != nullptr && edition->HasHRDiagram()) {
      const bool startsOpen = fSelection == nullptr;
      AddViewGroup(LStr255(kInfoPanelStrings, kHRDiagramTitleItem), kHRDiagramGroup,
                   new THRDiagramItem(kHRDiagramView, GetScene()), startsOpen);
      AddViewGroup(LStr255(kInfoPanelStrings, kSceneViewTitleItem), kSceneViewGroup,
                   new TSceneAssociatedItem(kSceneView, GetScene()), startsOpen);
    }
  }
  AdjustImageSize(true);
  Refresh();
}

void TInfoBrowser::AddViewGroup(const LStr255& title, UInt32 group, TDataBrowserItem* viewRow, bool startsOpen) {
  auto* heading = new TInfoGroup(title, group, startsOpen);
  InsertItem(heading, nullptr);
  InsertItem(viewRow, heading);
  // TInfoGroup replaces startsOpen with the saved state when it is notified of its insertion, so
  // the heading is asked whether it is open. The view row was added after that and has to be told
  // separately.
  if (heading->IsExpanded()) viewRow->HandleNotification(TDataBrowserItem::kNotifyParentOpened);
}

TDataBrowserItem* TInfoBrowser::MakeRowForAtom(TInfoAtom* atom) {
  TScene* scene = GetScene();
  // The atom's type number picks the row class; unlisted types become plain single-line rows. A
  // null result means no row, which AddGroupItem allows for.
  switch (atom->GetType()) {
    case 200: return new TObjectPopupItem(atom, scene, fSelection);
    case 203: {
      auto* selectionAtom = dynamic_cast<TSelectionAtom*>(atom);
      if (selectionAtom == nullptr) return nullptr;
      // This row works on the selection carried by its atom, not on the browser's fSelection.
      auto* row = new TShowLogsButtonItem(atom, scene, selectionAtom->GetSelection());
      row->SetCaption(LStr255(kInfoPanelStrings, kLogsCaptionItem));
      return row;
    }
    case 205: return new TWebInfoButtonItem(atom, scene, fSelection);
    case 210: {
      auto* row = new TExportButtonItem(atom, scene, fSelection);
      row->SetCaption(LStr255(kInfoPanelStrings, kExportCaptionItem));
      return row;
    }
    case 300: return new TRiseSetTransitButtonItem(atom, scene, fSelection, TRiseSetTransitButtonItem::kRiseCommand);
    case 305:
      return new TRiseSetTransitButtonItem(atom, scene, fSelection, TRiseSetTransitButtonItem::kTransitCommand);
    case 310: return new TRiseSetTransitButtonItem(atom, scene, fSelection, TRiseSetTransitButtonItem::kSetCommand);
    case 5020: {
      auto* description = dynamic_cast<TDescriptionAtom*>(atom);
      if (description == nullptr || description->GetSelection() == nullptr) return nullptr;
      UInt16* text = nullptr;
      UInt32 length = 0;
      // The situation stays null when no sSituationOfScene function is installed or the browser
      // has no scene.
      TSituation* situation = TSelectionAtom::sSituationOfScene != nullptr && scene != nullptr
                                  ? TSelectionAtom::sSituationOfScene(scene)
                                  : nullptr;
      description->GetSelection()->GetTextDescriptionUnicode(situation, text, length, true);
      // The row copies the units. If the call above leaves the text null, the row is simply empty.
      return new TDescriptionItem(text, length);
    }
    case 6500: {
      auto* row = new TObservingConditionsButtonItem(atom, scene);
      row->SetURLString(LStr255(kConditionsAddressList, kConditionsAddressItem));
      return row;
    }
    default: return new TSingleLineAtomItem(atom);
  }
}

void TInfoBrowser::AddGroupItem(const LStr255& title, UInt32 group, TInfoGroup* parent) {
  if (fInfoAtoms == nullptr) return;
  TInfoGroup* heading = parent;
  bool spacerLast = false;
  UInt32 previousHundred = 0;
  TInfoAtom* atom = nullptr;
  // FetchItemAt ends the loop by returning false past the last atom. Atoms keep their array order
  // within the group.
  for (ArrayIndexT i = 1; fInfoAtoms->FetchItemAt(i, atom); ++i) {
    if (atom == nullptr || atom->GetGroup() != group) continue;
    // The heading is made at the first matching atom, so a group without atoms shows nothing.
    if (heading == nullptr) {
      heading = new TInfoGroup(title, group);
      InsertItem(heading, nullptr);
      InsertItem(new TSpacerItem, heading);
      spacerLast = true;
    }
    const UInt32 hundred = atom->GetType() / 100;
    // Types 300, 305 and 400 give spacer, 300, 305, spacer, 400, spacer, since 305 / 100 is still
    // 3. Under a given parent no opening spacer has been added yet, but a first type of 100 or
    // more differs from the initial 0 and brings one in.
    if (hundred != previousHundred && !spacerLast) {
      InsertItem(new TSpacerItem, heading);
      spacerLast = true;
    }
    previousHundred = hundred;
    // When no row is made, spacerLast keeps its value, so a spacer just added is not followed by a
    // second one.
    if (TDataBrowserItem* row = MakeRowForAtom(atom)) {
      InsertItem(row, heading);
      spacerLast = false;
    }
  }
  // Closes the group, unless its last row is already a spacer.
  if (heading != nullptr && !spacerLast) InsertItem(new TSpacerItem, heading);
}
