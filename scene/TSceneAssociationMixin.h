#pragma once
// The base of every pane or panel bound to one scene (the tool palette's panels, the info
// and find panels, the graph and diagram panes): it keeps its scene and is kept in that
// scene's association list, so that a dying scene can tell it that it has no scene any
// more. An association belongs to at most one scene. When the scene reads or writes its
// state as a value list (a document, a change), each association reads and writes its own
// keys in the same list, after the scene's.

class TScene;
class TValueList;

class TSceneAssociationMixin {
 public:
  TSceneAssociationMixin();
  // Leaves its scene.
  virtual ~TSceneAssociationMixin();

  TSceneAssociationMixin(const TSceneAssociationMixin&) = delete;
  TSceneAssociationMixin& operator=(const TSceneAssociationMixin&) = delete;

  // Nothing when the scene is unchanged; else leaves the old scene's list, records the new
  // one (null: none) and joins its list.
  virtual void SetScene(TScene* scene);
  TScene* GetScene() const { return fScene; }

  // Its keys in the scene's value list; nothing by default.
  virtual void ReadFromValueList(TValueList*) {}
  virtual void WriteToValueList(TValueList*) {}

 protected:
  TScene* fScene = nullptr;  // not owned
};
