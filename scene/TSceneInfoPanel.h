#pragma once
// What the sky view asks of the info panel of its window, which is built above it: show an
// object there (a double click on it in the sky, the "info" item of its contextual menu) and
// name what it shows (the Info tab's menu text). A panel records itself as its scene's info
// panel (SetInfoPanelOf) and withdraws when it leaves the scene or goes.

class LStr255;
class TScene;
class TSelection;

class TSceneInfoPanel {
 public:
  virtual ~TSceneInfoPanel();
  // Shows a copy of the object (null keeps what is shown); with reveal the panel's tab
  // comes to the front.
  virtual void ShowInfo(TSelection* selection, bool reveal) = 0;
  // The name of the object shown; empty when the panel shows the scene and the location.
  virtual void GetShownObjectName(LStr255& name) = 0;

  // The scene's info panel, or null.
  static TSceneInfoPanel* InfoPanelOf(const TScene* scene);
  // Records the panel as the scene's (null: none).
  static void SetInfoPanelOf(const TScene* scene, TSceneInfoPanel* panel);
  // Withdraws the panel from every scene that records it.
  static void Withdraw(const TSceneInfoPanel* panel);
};
