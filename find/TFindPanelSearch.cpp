// The find panel's searching: the full search through the alias file and the layers, the
// refinement of a longer text from the previous name hits, the grouping of one object found
// in several databases under one row, and the name lookups other parts of the program use.

#include <algorithm>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "bodies/TStaticPlanet.h"
#include "layers/constellations/TConstellationSelection.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LWindow.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TPlanetItem.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/TSelectionItemComparator.h"
#include "find/TTrigger.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"

SInt32 TFindPanel::sSearchableKindCommands = 2000;

namespace {

std::vector<TDatabaseMenuItem*>* sFindMenuItems = nullptr;

LStr255 Upper(const LStr255& text) {
  LStr255 out(text);
  out.ToUppercase();
  return out;
}

// A designation without its blanks, upper-cased: the catalogues spell one object "M 31" and
// "M31", and both spellings name the same object.
std::string Squeezed(const LStr255& text) {
  std::string out;
  for (UInt8 i = 1; i <= text.Length(); ++i) {
    const unsigned char c = text[i];
    if (c == ' ') continue;
    out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
  }
  return out;
}

// The layer's hits appended to the array while the results stay below the limit.
long Total(const std::vector<TSelection*>& a, const std::vector<TSelection*>& b) { return long(a.size() + b.size()); }

}  // namespace

const std::vector<TDatabaseMenuItem*>& TFindPanel::GetDatabaseMenuItems() {
  if (sFindMenuItems == nullptr) {
    sFindMenuItems = new std::vector<TDatabaseMenuItem*>();
    if (TLHList* registry = TLHList::GetApplicationRegistry()) registry->AddSearchableDatabases(sFindMenuItems);
    std::stable_sort(sFindMenuItems->begin(), sFindMenuItems->end(), [](TDatabaseMenuItem* a, TDatabaseMenuItem* b) {
      if (a->fGroup != b->fGroup) return a->fGroup < b->fGroup;
      LStr255 na(a->fName), nb(b->fName);
      na.ToUppercaseFasterANSIonly();
      nb.ToUppercaseFasterANSIonly();
      return LString::CompareBytes(na.ConstTextPtr(), nb.ConstTextPtr(), na.Length(), nb.Length()) < 0;
    });
  }
  return *sFindMenuItems;
}

void TFindPanel::DisposeDatabaseMenuItems() {
  if (sFindMenuItems == nullptr) return;
  for (TDatabaseMenuItem* item : *sFindMenuItems) delete item;
  delete sFindMenuItems;
  sFindMenuItems = nullptr;
}

void TFindPanel::DoFind() {
  LStr255 text = FieldText();
  text.ToUppercase();
  fQuery.SetQueryMode(PopupMode());
  // The text of the last full search, while the rows show it, asks for nothing new. Back at
  // that text after a longer one was refined, the rows are those of the longer text: they
  // are listed again for this one.
  if (text == fQuery.fQueryString && text == fListedText) return;
  const LStr255& previous = fQuery.fQueryString;
  const bool refine = previous.Length() > 0 && long(fNameResults.size()) < fQuery.fMaxResults && text.Length() > 0 &&
                      text.Find(previous) != 0;
  if (refine)
    RefinePreviousSearch(text);
  else
    FullSearch();
  fQuery.StopSpinningChasingArrows();
  DoStatusPane();
}

void TFindPanel::FullSearch() {
  if (gPlugins != nullptr) gPlugins->FindFromStart();
  const LStr255 text = FieldText();
  gDudiFoundCartesian = TCartesian();
  fQuery.fSearchHiddenLayers = 1;
  fQuery.fMaxResults = kFindMaxResults;
  if (fResultsBrowser == nullptr) return;
  {
    StDataBrowserDeferAdjustment defer(fResultsBrowser);
    fResultsBrowser->RemoveAllRows();
    fResultsBrowser->SetDataBrowserScrollPosition(0, 0);
    DeleteResults();
    fQuery.SetQueryString(text);
    fListedText = fQuery.fQueryString;
    // An empty text in every database or in the solar system's shows the solar system.
    const SInt32 kind = fQuery.fQueryKind;
    const bool tree = text.Length() == 0 && (kind == kSearchAllDatabases || kind == kSearchSolarSystemDatabase);
    UseSolarSystemSort(tree);
    if (tree) {
      AddSolarSystemTree();
    } else {
      fQuery.fConstellation = kAnyConstellation;
      if (fScene != nullptr) SearchLayersForName();
      if (fScene != nullptr && text.Length() > 0) AddPluginFinds();
      for (TSelection* s : fNameResults) AddSelectionToResultsListView(s);
      for (TSelection* s : fCatalogueResults) AddSelectionToResultsListView(s);
    }
  }
  FitColumnsToRows();
  SetWindowStandardSize();
}

void TFindPanel::UseSolarSystemSort(bool tree) {
  if (fResultsBrowser->GetDisclosureColumn() != 0 && tree != fShowsSolarSystem) {
    if (tree)
      TFindEditText::sLastNormalSort = fResultsBrowser->GetSortColumn();
    else
      TFindEditText::sLastPlanetSort = fResultsBrowser->GetSortColumn();
  }
  fShowsSolarSystem = tree;
  fResultsBrowser->SetDisclosureColumn(kColumnName);
  fResultsBrowser->SetSortColumn(tree ? TFindEditText::sLastPlanetSort : TFindEditText::sLastNormalSort);
}

void TFindPanel::AddSolarSystemTree() {
  auto* sun = new TPlanetItem(new TPlanetSelection(kSunID), true, true, TPlanetItem::kBodyRow, true);
  fResultsBrowser->InsertItem(sun, nullptr);
  sun->AddChildren();
  if (sun->IsContainer()) sun->SetContainerOpen(true);
}

void TFindPanel::AddPluginFinds() {
  TSituation* situation = fScene->GetSituation();
  if (gPlugins == nullptr || situation == nullptr) return;
  // Each plug-in finds one object a call; no more are asked for than the list takes.
  for (long asked = 0; asked < fQuery.fMaxResults && Total(fNameResults, fCatalogueResults) < fQuery.fMaxResults;
       ++asked) {
    Str255 name = {0};
    if (!gPlugins->FindNext(fQuery.fQueryStringAsTyped.ConstTextPtr() - 1, name)) break;
    TSelection* found = TSelection::CreateSelectionFromName(LStr255(name), situation, 'xxxx');
    if (found == nullptr) continue;
    const bool listed = std::any_of(fNameResults.begin(), fNameResults.end(),
                                    [found](const TSelection* other) { return other->AreEqual(found); });
    if (listed)
      delete found;
    else
      fNameResults.push_back(found);
  }
}

void TFindPanel::SearchLayersForName() {
  TSituation* situation = fScene->GetSituation();
  if (situation == nullptr) return;
  const std::vector<TLayer*>& layers = situation->GetLayers();
  const bool emptyText = fQuery.fQueryString.Length() == 0;
  // The alias file: a common name found there is searched as the designation it maps to,
  // and its hits take the common name.
  LStr255 target, alias;
  if (!emptyText && FindAliasName(fQuery.fQueryString, target, false, alias) &&
      TSearchQuery::Matches(fQuery.fQueryString, Upper(alias), fQuery.fQueryMode, nullptr, false)) {
    const LStr255 typed = fQuery.fQueryStringAsTyped;
    const SearchModeT mode = fQuery.fQueryMode;
    fQuery.SetQueryString(target);
    // The target is a whole designation: searched as it begins, "NGC 224" would also bring
    // NGC 2240 to 2249, each then named as the Andromeda galaxy.
    fQuery.SetQueryMode(kSearchEquals);
    const std::size_t before = fNameResults.size();
    for (TLayer* layer : layers) {
      if (Total(fNameResults, fCatalogueResults) >= fQuery.fMaxResults) break;
      ++fLayersAskedForCatalogues;
      layer->SearchForCatalogue(fQuery, &fNameResults);
    }
    for (std::size_t i = before; i < fNameResults.size(); ++i) fNameResults[i]->SetName(alias);
    fQuery.SetQueryMode(mode);
    fQuery.SetQueryString(typed);
  }
  for (TLayer* layer : layers) {
    if (Total(fNameResults, fCatalogueResults) >= fQuery.fMaxResults) break;
    if (emptyText) {
      layer->AddAllItems(fQuery, &fNameResults);
      continue;
    }
    ++fLayersAskedForNames;
    layer->SearchFor(fQuery, &fNameResults);
    if (Total(fNameResults, fCatalogueResults) >= fQuery.fMaxResults) break;
    ++fLayersAskedForCatalogues;
    layer->SearchForCatalogue(fQuery, &fCatalogueResults);
  }
  // A layer may overshoot by its last hits; the lists hold at most the limit together.
  if (long(fNameResults.size()) > fQuery.fMaxResults) {
    for (std::size_t i = fQuery.fMaxResults; i < fNameResults.size(); ++i) delete fNameResults[i];
    fNameResults.resize(fQuery.fMaxResults);
  }
  const long room = std::max<long>(0, fQuery.fMaxResults - long(fNameResults.size()));
  if (long(fCatalogueResults.size()) > room) {
    for (std::size_t i = room; i < fCatalogueResults.size(); ++i) delete fCatalogueResults[i];
    fCatalogueResults.resize(room);
  }
}

void TFindPanel::RefinePreviousSearch(const LStr255& text) {
  if (fResultsBrowser == nullptr) return;
  {
    StDataBrowserDeferAdjustment defer(fResultsBrowser);
    fResultsBrowser->RemoveAllRows();
    fQuery.fSearchHiddenLayers = 1;
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    for (TSelection* s : fNameResults) {
      LStr255 name;
      s->GetName(name, situation);
      if (TSearchQuery::Matches(text, Upper(name), fQuery.fQueryMode, nullptr, false))
        AddSelectionToResultsListView(s);
    }
    const LStr255 remembered = fQuery.fQueryStringAsTyped;
    fQuery.SetQueryString(text);
    fListedText = fQuery.fQueryString;
    for (TSelection* s : fCatalogueResults) delete s;
    fCatalogueResults.clear();
    if (situation != nullptr) {
      for (TLayer* layer : situation->GetLayers()) {
        if (long(fResultsBrowser->GetItemCount(3, false) + fCatalogueResults.size()) >= fQuery.fMaxResults) break;
        ++fLayersAskedForCatalogues;
        layer->SearchForCatalogue(fQuery, &fCatalogueResults);
      }
    }
    for (TSelection* s : fCatalogueResults) AddSelectionToResultsListView(s);
    fQuery.SetQueryString(remembered);
  }
  SetWindowStandardSize();
}

void TFindPanel::AddSelectionToResultsListView(TSelection* selection) {
  if (fResultsBrowser == nullptr || selection == nullptr) return;
  // A body is listed once, as a body row of its own.
  if (auto* body = dynamic_cast<TPlanetSelection*>(selection)) {
    auto* copy = dynamic_cast<TPlanetSelection*>(body->Clone());
    if (copy == nullptr) return;
    fResultsBrowser->InsertItem(new TPlanetItem(copy, false, true, TPlanetItem::kBodyRow, true), nullptr);
    return;
  }
  auto* row = new TSelectionItem(selection->Clone(), true, true);
  TSelectionItem* match = FindMatchInExistingResults(selection);
  if (match == nullptr) {
    fResultsBrowser->InsertItem(row, nullptr);
    return;
  }
  auto* top = dynamic_cast<TSelectionItem*>(match->GetTopItem());
  auto* comparator = dynamic_cast<TSelectionItemComparator*>(fResultsBrowser->GetComparator());
  if (top == nullptr || comparator == nullptr) {
    fResultsBrowser->InsertItem(row, nullptr);
    return;
  }
  // Of two hits of one object the database that sorts last owns the group.
  if (comparator->CompareByColumn(top, row, kColumnDatabase) < 0) {
    fResultsBrowser->InsertItem(row, nullptr);
    row->SetResultsContainer(true);
    std::vector<TDataBrowserItem*> children;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(top->GetNumberOfChildren()); ++i) children.push_back(top->GetChild(i));
    for (TDataBrowserItem* child : children) child->MoveItem(row, TDataBrowserItem::kInside);
    top->SetResultsContainer(false);
    top->MoveItem(row, TDataBrowserItem::kInside);
  } else {
    top->SetResultsContainer(true);
    fResultsBrowser->InsertItem(row, top);
  }
}

TSelectionItem* TFindPanel::FindMatchInExistingResults(TSelection* selection) {
  if (fResultsBrowser == nullptr || selection == nullptr) return nullptr;
  if (dynamic_cast<TConstellationSelection*>(selection) != nullptr) return nullptr;
  LStr255 name;
  selection->GetName(name, fScene != nullptr ? fScene->GetSituation() : nullptr);
  // The rows found by their exact name, in name order.
  const DataBrowserPropertyID sort = fResultsBrowser->GetSortColumn();
  fResultsBrowser->SetSortColumn(kColumnName);
  TDataBrowserItem* found = fResultsBrowser->FindByStringExact(name, false);
  fResultsBrowser->SetSortColumn(sort);
  auto* item = dynamic_cast<TSelectionItem*>(found);
  if (item == nullptr) {
    // No row of exactly this name: one whose name differs only in blanks and letter case is
    // the same object written the way another catalogue writes it.
    const std::string key = Squeezed(name);
    DataBrowserItemArray& rows = fResultsBrowser->GetItems();
    for (ArrayIndexT i = 1; item == nullptr && i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      auto* candidate = dynamic_cast<TSelectionItem*>(row);
      if (candidate == nullptr || candidate->GetSelection() == nullptr) continue;
      LStr255 other;
      candidate->GetSelection()->GetName(other, fScene != nullptr ? fScene->GetSituation() : nullptr);
      if (!key.empty() && Squeezed(other) == key) item = candidate;
    }
  }
  if (item == nullptr || dynamic_cast<TConstellationSelection*>(item->GetSelection()) != nullptr) return nullptr;
  return item;
}

void TFindPanel::AddSelectionsFromPassedList(const TSelectionList* list) {
  if (fResultsBrowser == nullptr) return;
  {
    StDataBrowserDeferAdjustment defer(fResultsBrowser);
    fResultsBrowser->RemoveAllRows();
    fResultsBrowser->SetDataBrowserScrollPosition(0, 0);
    DeleteResults();
    if (list != nullptr)
      for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) AddSelectionToResultsListView((*list)[i]);
  }
  SetWindowStandardSize();
}

bool TFindPanel::RemoveSelectionFromResults(TSelection* selection) {
  bool removed = false;
  for (TScene* scene : TScene::GetSceneList()) {
    LWindow* window = scene->GetWindow();
    auto* panel = window != nullptr ? dynamic_cast<TFindPanel*>(window->FindPaneByID('Find')) : nullptr;
    if (panel == nullptr || panel->fResultsBrowser == nullptr) continue;
    if (TSelectionItem* row = panel->fResultsBrowser->FindSelectionItem(selection))
      removed = panel->fResultsBrowser->RemoveItem(row) || removed;
  }
  return removed;
}

TSelection* TFindPanel::IsObjectInLayer(const LStr255& name, TLayer* layer, ObjectType type) {
  if (layer == nullptr) return nullptr;
  TSearchQuery query(name, kSearchEquals, kSearchAllDatabases);
  query.SetObjectType(type);
  std::vector<TSelection*> found;
  layer->SearchFor(query, &found);
  if (found.empty()) layer->SearchForCatalogue(query, &found);
  TSelection* first = found.empty() ? nullptr : found.front();
  for (std::size_t i = 1; i < found.size(); ++i) delete found[i];
  return first;
}

TSelection* TFindPanel::MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name, UInt32 key) {
  if (situation == nullptr) return nullptr;
  TSearchQuery query(name, kSearchBeginsWith, kSearchAllDatabases);
  for (TLayer* layer : situation->GetLayers()) {
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<TSelection*> found;
      if (pass == 0)
        layer->SearchFor(query, &found);
      else
        layer->SearchForCatalogue(query, &found);
      TSelection* match = nullptr;
      for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (match == nullptr && (*it)->GetKey(situation) == key) match = (*it)->Clone();
      for (TSelection* s : found) delete s;
      if (match != nullptr) return match;
    }
  }
  return nullptr;
}
