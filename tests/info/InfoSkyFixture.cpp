/*
 * Makes an info panel in the window of the find fixture and reads its browser back as plain rows
 * and strings that a test can compare. SetUp runs the base fixture, registers the info classes and
 * then makes the panel; TearDown detaches and deletes the panel before the base fixture is torn
 * down. Rows and RowOfType descend the same tree of items, while PlainValues and ShownValues go
 * through the browser's atoms, the first asking the atom itself and the second the row that shows
 * it.
 */
#include "tests/info/InfoSkyFixture.h"

#include "foundation/containers/TArray.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/UReanimator.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "find/TSelectionItem.h"
#include "info/TDescriptionItem.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoButtonItem.h"
#include "info/TInfoGroup.h"
#include "info/TInfoPanel.h"
#include "info/TObjectPopupItem.h"
#include "info/TSpacerItem.h"
#include "info/TViewDataBrowserItem.h"
#include "info/URegistrarInfo.h"
#include "tests/support/Text.h"

namespace infotest {


namespace {

// Appends a row before its children, so the flat list keeps the order on screen; a heading at
// depth 0 holding a spacer and a line gives depths 0, 1, 1. Item positions count from 1. An item
// of a class not tested here still gets an entry, with an empty kind.
void Walk(DataBrowserItemArray* rows, int depth, std::vector<Row>& out) {
  if (rows == nullptr) return;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    rows->FetchItemAt(i, item);
    Row row;
    row.depth = depth;
    if (auto* group = dynamic_cast<TInfoGroup*>(item)) {
      row.kind = "group";
      row.type = group->GetGroupID();
      row.title = Text(group->GetTitle());
    } else if (dynamic_cast<TSpacerItem*>(item) != nullptr) {
      row.kind = "spacer";
    } else if (auto* description = dynamic_cast<TDescriptionItem*>(item)) {
      row.kind = "description";
      row.title = description->GetText8();
    } else if (dynamic_cast<TViewDataBrowserItem*>(item) != nullptr) {
      row.kind = "view";
    } else if (auto* line = dynamic_cast<TSingleLineAtomItem*>(item)) {
      row.kind = dynamic_cast<TInfoButtonItem*>(item) != nullptr   ? "button"
                 : dynamic_cast<TObjectPopupItem*>(item) != nullptr ? "popup"
                                                                     : "line";
      row.type = line->GetAtom()->GetType();
      LStr255 title;
      line->GetAtom()->GetTitleString(title);
      row.title = Text(title);
    }
    out.push_back(row);
    Walk(item->GetChildren(), depth + 1, out);
  }
}

// Searches depth first and returns the first match, so of two rows with one type the upper one
// wins. A heading's group id is not compared, only its children are searched.
TDataBrowserItem* FindType(DataBrowserItemArray* rows, UInt32 type) {
  if (rows == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    rows->FetchItemAt(i, item);
    if (auto* line = dynamic_cast<TSingleLineAtomItem*>(item); line != nullptr && line->GetAtom()->GetType() == type)
      return item;
    if (TDataBrowserItem* found = FindType(item->GetChildren(), type)) return found;
  }
  return nullptr;
}

}  // namespace

void InfoSky::SetUp() {
  FindSky::SetUp();
  // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
  // asked for here. fInfo then stays null, which TearDown allows for.
  if (IsSkipped() || HasFatalFailure()) return;
  URegistrarInfo::RegisterInfoClasses();
  // What the selections' actions ask of the sky view: the info panel, the date changes.
  TSceneSelectionActions::Install();
  RemakePanel(kSceneInfoPanelUserCon);
}

void InfoSky::RemakePanel(SInt32 userCon) {
  if (fInfo != nullptr) {
    fInfo->SetScene(nullptr);
    delete fInfo;
  }
  LView* made = UReanimator::CreateView(904, fWindow.get(), nullptr);
  fInfo = dynamic_cast<TInfoPanel*>(made);
  ASSERT_NE(fInfo, nullptr) << UReanimator::GetLastError();
  fInfo->SetUserCon(userCon);
  fInfo->PlaceInSuperFrameAt(400, 0, false);
  fInfo->SetScene(fScene);
  ASSERT_NE(fInfo->GetInfoBrowser(), nullptr);
}

void InfoSky::TearDown() {
  if (fInfo != nullptr) {
    fInfo->SetScene(nullptr);
    delete fInfo;
    fInfo = nullptr;
  }
  TSelectionSceneHost::Set(nullptr);
  FindSky::TearDown();
}

// Takes the first match if several objects share the name. The clone gives the caller a selection
// of its own, apart from the one the result row holds.
TSelection* InfoSky::Find(const std::string& name) {
  Search(name, kSearchEquals);
  const std::vector<TSelectionItem*> rows = TopRows();
  return rows.empty() ? nullptr : rows[0]->GetSelection()->Clone();
}

std::vector<Row> InfoSky::Rows() {
  std::vector<Row> out;
  Walk(&fInfo->GetInfoBrowser()->GetItems(), 0, out);
  return out;
}

TDataBrowserItem* InfoSky::RowOfType(UInt32 type) { return FindType(&fInfo->GetInfoBrowser()->GetItems(), type); }

std::map<UInt32, std::string> InfoSky::PlainValues() {
  std::map<UInt32, std::string> out;
  TArray<TInfoAtom*>* atoms = fInfo->GetInfoBrowser()->GetInfoAtoms();
  TInfoAtom* atom = nullptr;
  // FetchItemAt ends the loop by failing past the last atom; a null array gives an empty map. If
  // two atoms share a type, the later value replaces the earlier.
  for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
    LStr255 value;
    atom->GetDescriptorString(value, fScene, false);
    out[atom->GetType()] = Text(value);
  }
  return out;
}

std::map<UInt32, std::string> InfoSky::ShownValues() {
  std::map<UInt32, std::string> out;
  TArray<TInfoAtom*>* atoms = fInfo->GetInfoBrowser()->GetInfoAtoms();
  TInfoAtom* atom = nullptr;
  for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
    // An atom without a single-line row gets no entry, so a test can tell a missing row from an
    // empty value.
    if (auto* row = dynamic_cast<TSingleLineAtomItem*>(RowOfType(atom->GetType()))) {
      LStr255 text;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect rect{};
      // Zero means the row delivered its text; for any other result the row's cached value is
      // taken.
      if (row->GetItemDescriptor(TInfoBrowser::kValueColumn, text, font, truncation, rect, justification) == 0)
        out[atom->GetType()] = Text(text);
      else
        out[atom->GetType()] = Text(row->GetCachedValue());
    }
  }
  return out;
}

}  // namespace infotest
