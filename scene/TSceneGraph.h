#pragma once
// What the sky view and the selections ask of the graph pane of a sky window, which is built
// above them: whether an object is charted, charting and no longer charting it, and the
// graph's commands (show or hide the pane, its options). A graph records itself as its
// scene's graph (SetGraphOf) and withdraws when it leaves the scene or goes.

#include <vector>

#include "platform/MacTypes.h"

class LCommander;
class TScene;
class TSelection;

class TSceneGraph {
 public:
  virtual ~TSceneGraph();
  // Whether the object is charted, and whether it is the first charted object of an
  // elongation graph (which cannot be removed alone).
  virtual void GetChartState(const TSelection& selection, bool& charted, bool& firstOfElongation) = 0;
  virtual void StartCharting(const TSelection& selection) = 0;
  virtual void StopCharting(TSelection& selection) = 0;
  // Charts only these objects, as elongations from the first over a month.
  virtual void ChartElongations(const std::vector<const TSelection*>& bodies) = 0;
  // The pane is shown taller than 20 pixels.
  virtual bool IsGraphOpen() const = 0;
  // The commander that answers the graph's commands (show or hide, options).
  virtual LCommander* GetGraphCommander() = 0;
  // The commands the sky view hands to its graph.
  static constexpr SInt32 kShowHideGraphCommand = 4509;
  static constexpr SInt32 kGraphOptionsCommand = 4510;
  static bool IsGraphCommand(SInt32 command) {
    return command == kShowHideGraphCommand || command == kGraphOptionsCommand;
  }

  // The scene's graph, or null.
  static TSceneGraph* GraphOf(const TScene* scene);
  // Records the graph as the scene's (null: none).
  static void SetGraphOf(const TScene* scene, TSceneGraph* graph);
  // Withdraws the graph from every scene that records it.
  static void Withdraw(const TSceneGraph* graph);
};
