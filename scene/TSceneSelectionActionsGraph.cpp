#include <memory>

#include "document/TSituation.h"
#include "document/TSituationDocument.h"
#include "document/TToggler.h"
#include "foundation/valuelists/TValueList.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TSceneGraph.h"
#include "scene/TSceneSelectionActions.h"

namespace {

// Undo text of the elongation chart (string lists 11000 and 11001).
constexpr SInt16 kElongationsUndoStrings = 11000;
constexpr SInt16 kElongationsUndoItem = 70;

// Undoing a chart brings back what the graph charted before, in which mode and over which
// range. The document's snapshot stream does not hold the graph, so the action keeps the
// graph's own value list; it finds the graph through the scene, which lives as long as the
// document's undo history.
class TGraphChartAction : public TToggler {
 public:
  TGraphChartAction(TScene* scene, std::unique_ptr<TValueList> kept)
      : TToggler(kElongationsUndoStrings, kElongationsUndoItem, true), fScene(scene), fKept(std::move(kept)) {}

 protected:
  void Toggle() override {
    auto* graph = dynamic_cast<TSceneAssociationMixin*>(TSceneGraph::GraphOf(fScene));
    if (graph == nullptr) return;
    auto now = std::make_unique<TValueList>(static_cast<unsigned char>(1), 2L);
    graph->WriteToValueList(now.get());
    graph->ReadFromValueList(fKept.get());
    fKept = std::move(now);
  }

 private:
  TScene* fScene;  // not owned
  std::unique_ptr<TValueList> fKept;
};

}  // namespace

bool TSceneSelectionActions::GetGraphState(TScene* scene, const TSelection& selection, bool& charted,
                                           bool& firstOfKind5) {
  charted = false;
  firstOfKind5 = false;
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph == nullptr) return false;
  graph->GetChartState(selection, charted, firstOfKind5);
  // The graph charts the selected objects, which a click on an object selects: while its
  // pane is collapsed nothing is charted that the user could see, and the menu offers to
  // chart the object (which opens the pane) rather than to stop.
  if (!graph->IsGraphOpen()) charted = firstOfKind5 = false;
  return true;
}

void TSceneSelectionActions::StartCharting(TScene* scene, TSelection* selection) {
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph == nullptr || selection == nullptr) return;
  graph->StartCharting(*selection);
  // A chart in a collapsed pane is no chart: the pane opens.
  if (!graph->IsGraphOpen() && scene != nullptr) scene->ProcessCommand(TSceneGraph::kShowHideGraphCommand, nullptr);
}

void TSceneSelectionActions::StopCharting(TScene* scene, TSelection* selection) {
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph != nullptr && selection != nullptr) graph->StopCharting(*selection);
}

bool TSceneSelectionActions::ChartElongations(TScene* scene, const std::vector<const TSelection*>& bodies) {
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph == nullptr || bodies.empty()) return false;
  // The chart replaces whatever the graph showed; a document's window can undo that.
  TSituation* situation = GetSituation(scene);
  std::unique_ptr<TValueList> before;
  auto* stored = dynamic_cast<TSceneAssociationMixin*>(graph);
  if (situation != nullptr && TSituationDocument::Of(situation) != nullptr && stored != nullptr) {
    before = std::make_unique<TValueList>(static_cast<unsigned char>(1), 2L);
    stored->WriteToValueList(before.get());
  }
  graph->ChartElongations(bodies);
  if (!graph->IsGraphOpen() && scene != nullptr) scene->ProcessCommand(TSceneGraph::kShowHideGraphCommand, nullptr);
  if (before) situation->PostAction(new TGraphChartAction(scene, std::move(before)));
  return true;
}
