/*
 * Maps scenes to their graphs in one program-wide table of pointers it does not own; a scene has
 * one entry at most, and destroying a graph removes its entries.
 */
#include "scene/TSceneGraph.h"

#include <map>

namespace {
// A few scenes at most: one per sky window.
std::map<const TScene*, TSceneGraph*>& Graphs() {
  static std::map<const TScene*, TSceneGraph*> graphs;
  return graphs;
}
}  // namespace

TSceneGraph::~TSceneGraph() { Withdraw(this); }

TSceneGraph* TSceneGraph::GraphOf(const TScene* scene) {
  const auto found = Graphs().find(scene);
  return found != Graphs().end() ? found->second : nullptr;
}

void TSceneGraph::SetGraphOf(const TScene* scene, TSceneGraph* graph) {
  if (scene == nullptr) return;
  if (graph == nullptr)
    Graphs().erase(scene);
  else
    Graphs()[scene] = graph;
}

void TSceneGraph::Withdraw(const TSceneGraph* graph) {
  // The walk goes on past a match, since several scenes may record the same graph.
  for (auto it = Graphs().begin(); it != Graphs().end();)
    it = it->second == graph ? Graphs().erase(it) : std::next(it);
}
