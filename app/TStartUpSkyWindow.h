#pragma once
// The one sky window the program opens at start while it has no documents: a regular
// window (a window of the window system unless LWindow::sMakeSystemWindows is off) whose
// whole content is a scene on a situation of its own, looking at the home gaze of the
// preferences with the default field of view. The situation gets the layers of every
// registered handler, the start-up caption among them. The window owns the situation and
// its window-system window; the application is its super commander.
//
// The documents' sky windows, made from the editions' layouts, take its place.

#include <memory>

#include "render/LWindow.h"

class GLContext;
class TScene;
class TSituation;

// Holds the window-system window, so that it is made before the window that draws into it
// and outlives its panes.
struct TStartUpWindowContext {
  explicit TStartUpWindowContext(SInt16 width, SInt16 height);
  std::unique_ptr<GLContext> fOwnedWindowContext;
};

class TStartUpSkyWindow : private TStartUpWindowContext, public LWindow {
 public:
  static constexpr SInt16 kWidth = 1024;  // pixels of content
  static constexpr SInt16 kHeight = 700;
  static constexpr PaneIDT kScenePaneID = 'SkyV';

  // Made hidden at its place on the desktop; Show it.
  explicit TStartUpSkyWindow(LCommander* superCommander);
  // The scene first (it listens to the situation), then the situation.
  ~TStartUpSkyWindow() override;

  TScene* GetScene() const { return fScene; }
  TSituation* GetSituation() const { return fSituation.get(); }

  // The open one, or none.
  static TStartUpSkyWindow* GetOpenWindow() { return sOpenWindow; }

 private:
  std::unique_ptr<TSituation> fSituation;
  TScene* fScene = nullptr;  // a sub-pane: the window deletes it

  static TStartUpSkyWindow* sOpenWindow;
};
