#include "scene/TSceneGraph.h"
#include "scene/TSceneSelectionActions.h"

bool TSceneSelectionActions::GetGraphState(TScene* scene, const TSelection& selection, bool& charted,
                                           bool& firstOfKind5) {
  charted = false;
  firstOfKind5 = false;
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph == nullptr) return false;
  graph->GetChartState(selection, charted, firstOfKind5);
  return true;
}

void TSceneSelectionActions::StartCharting(TScene* scene, TSelection* selection) {
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph != nullptr && selection != nullptr) graph->StartCharting(*selection);
}

void TSceneSelectionActions::StopCharting(TScene* scene, TSelection* selection) {
  TSceneGraph* graph = TSceneGraph::GraphOf(scene);
  if (graph != nullptr && selection != nullptr) graph->StopCharting(*selection);
}
