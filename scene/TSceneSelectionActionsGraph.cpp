#include "scene/TScene.h"
#include "scene/TSceneGraph.h"
#include "scene/TSceneSelectionActions.h"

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
