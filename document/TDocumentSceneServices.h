#pragma once
// What the document model needs of the sky view's scenes, which are built above it: which
// scene shows a situation, which situation a scene shows, and the window a scene is drawn in
// (the settings dialogs of option sets become sheets of it). The sky view installs its own;
// the defaults stand for a program without scenes. The active scene itself is
// TSceneServices::GetActiveScene.

class LWindow;
class TLocationScene;
class TScene;
class TSituation;

class TDocumentSceneServices {
 public:
  virtual ~TDocumentSceneServices();

  // The active scene when it shows the situation, else the first scene that shows it.
  // Default: none.
  virtual TScene* GetSceneOfSituation(TSituation* situation);
  // The same scene as the location code sees it (its projector and zoom hooks). Default: none.
  virtual TLocationScene* GetLocationSceneOfSituation(TSituation* situation);
  // The situation the scene shows. Default: none.
  virtual TSituation* GetSituationOfScene(TScene* scene);
  // The window the scene is drawn in. Default: none.
  virtual LWindow* GetSceneWindow(TScene* scene);

  static TDocumentSceneServices& Get();
  static void Set(TDocumentSceneServices* services);  // not owned; null restores the defaults
};
