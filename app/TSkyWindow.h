#pragma once
// TSkyWindow: the sky window of a document (layout class 'SkyW'). Once the class library
// has built its panes it finds its scene 'SkyV', its scene scroller 'ScSc', its toolbar
// 'TolB' and its content view (pane 100); a pane the layout does not hold stays null.
// Collapsing it suspends every window of the program; expanding resumes them. Files and
// selections dropped on it go to its drop area (TDocDropper).

#include <memory>

#include "app/TBaseWindow.h"

class LView;
class TDocDropper;
class TScene;

constexpr OSType kSkyWindowClassID = 'SkyW';

class TSkyWindow : public TBaseWindow {
 public:
  explicit TSkyWindow(LStream* stream);
  explicit TSkyWindow(GLContext* windowContext);
  ~TSkyWindow() override;

  static void RegisterClass();

  TScene* GetScene() const { return fScene; }
  LPane* GetSceneScroller() const { return fSceneScroller; }
  LPane* GetToolbarPane() const { return fToolbar; }
  LView* GetContentView() const { return fContentView; }
  // The window's drop area: files, dragged selections.
  TDocDropper* GetDropper() const { return fDropper.get(); }

  void OnWindowCollapsed() override;
  void OnWindowExpanded() override;

 protected:
  void FinishCreateSelf() override;

 private:
  TScene* fScene = nullptr;          // not owned
  LPane* fSceneScroller = nullptr;   // not owned
  LPane* fToolbar = nullptr;         // not owned
  LView* fContentView = nullptr;     // not owned
  std::unique_ptr<TDocDropper> fDropper;
};
