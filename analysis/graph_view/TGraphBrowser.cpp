/*
 * Fills a one-column list with the objects a graph charts. Binding a view sets the situation, the
 * column and the sort order and then builds the rows, which are always rebuilt whole from the
 * engine's selections. Deletion runs the other way: the row's object is passed to the view, and
 * the list does not remove the row itself.
 */
#include "analysis/graph_view/TGraphBrowser.h"

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphItem.h"
#include "analysis/graph_view/TGraphView.h"
#include "find/TSelectionItemComparator.h"
#include "foundation/strings/LString.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "ui/browser/TColumnInfo.h"

namespace {
constexpr SInt16 kTitles = 10155, kSecondTitles = 10205, kNameTitle = 33;
}  // namespace

TGraphBrowser::TGraphBrowser(LStream* stream) : TSelectionBrowser(stream) {}

TGraphBrowser::TGraphBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                             LCommander* superCommander)
    : TSelectionBrowser(paneInfo, viewInfo, name, superCommander) {}

TGraphBrowser::~TGraphBrowser() {
  // Ends the view's link to this list before the list is gone.
  if (fGraphView != nullptr) fGraphView->ForgetBrowser(this);
}

void TGraphBrowser::SetGraphView(TGraphView* view) {
  fGraphView = view;
  if (view == nullptr) {
    // The rows know the graph: they go with it.
    RemoveAllRows();
    return;
  }
  TScene* scene = view->GetScene();
  SetSituation(scene != nullptr ? scene->GetSituation() : nullptr);
  // Binding again has to start from no columns, or a second Name column would be added.
  RemoveAllColumns();
  SDimension16 size;
  GetFrameSize(size);
  const SInt16 width = size.width;
  AddColumn(new TColumnInfo(kColumnName, LStr255(kTitles, kNameTitle), LStr255(kSecondTitles, kNameTitle), width,
                            width, width, true, 0, false, false, true),
            false);
  SetComparator(new TSelectionItemComparator, true);
  SetSortColumn(kColumnName);
  SetDisclosureColumn(0);
  fDeleteAllowed = true;
  if (auto* commander = dynamic_cast<LCommander*>(scene)) SetSuperCommander(commander);
  RebuildRows();
}

void TGraphBrowser::RebuildRows() {
  RemoveAllRows();
  if (fGraphView == nullptr) return;
  TGraphingEngine* engine = fGraphView->GetEngine();
  for (long i = 1; i <= engine->GetNumberOfSelections(); ++i) {
    TSelection* object = nullptr;
    engine->GetSelectionForIndex(i, object);
    // The row gets a clone, so it does not depend on the engine's own object, which may go when
    // charting stops.
    if (object != nullptr) InsertItem(new TGraphItem(object->Clone(), fGraphView), nullptr);
  }
  Refresh();
}

void TGraphBrowser::DeleteKeyHit() {
  if (!fDeleteAllowed || fGraphView == nullptr) return;
  // With no selected row the cast gives null and the key does nothing.
  auto* row = dynamic_cast<TGraphItem*>(GetSelectedItem());
  if (row == nullptr || row->GetSelection() == nullptr) return;
  fGraphView->StopCharting(*row->GetSelection());
}
