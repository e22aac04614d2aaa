#pragma once
// TMoviesPanel ('Mvie'): the panel of the movie cache's media on the dome controller; its
// browser 'MvBr' lists them and plays and places each as a slide in the sky. Binding it to a
// scene adds the browser's two columns: the labels ('MvNP', 110 pixels) and the values
// ('MvRT', the rest of the browser's width, 20 to 500 pixels).

#include "side_panels/TPanel.h"

class LWindow;
class TMovieBrowser;

class TMoviesPanel : public TPanel {
 public:
  static constexpr OSType class_ID = 'Mvie';
  static constexpr PaneIDT kBrowserPane = 'MvBr';
  static constexpr ResIDT kWindowLayout = 962;

  explicit TMoviesPanel(LStream* stream);
  ~TMoviesPanel() override;

  void SetScene(TScene* scene) override;
  LCommander* GetTargetWeShouldUse() override;
  TMovieBrowser* GetBrowser() const { return fBrowser; }
  // The two columns, the label column showing the disclosure triangles; rows of their own
  // heights. Nothing for a browser that has them.
  static void SetUpColumns(TMovieBrowser* browser);

  // The dome controller's sky window: the movies window (layout 962) beside it, its panel
  // bound to the scene, when the movie cache has installed its entries; null otherwise.
  static TMoviesPanel* AddToControllerSkyWindow(LWindow* skyWindow, TScene* scene);

 private:
  TMovieBrowser* fBrowser = nullptr;  // a sub-pane; null until bound to a scene
};
