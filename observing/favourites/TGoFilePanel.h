#pragma once
// The favourites side panel of a sky window: the favourites browser in a scroller, with the
// name, info, place, date, time, flow and rate columns (and the full-reset check box on a
// Driftmark edition), filled from the favourites folder when the window gives the panel its
// scene. The keyboard goes to the browser.

#include "side_panels/TPanel.h"

class TGoFileBrowser;

class TGoFilePanel : public TPanel {
 public:
  static constexpr PaneIDT kBrowserPaneID = 'GoBr';

  TGoFilePanel(const SPaneInfo& paneInfo, LCommander* superCommander);
  ~TGoFilePanel() override;

  // The panel, its scroller and the browser inside it, bound to its edges.
  static TGoFilePanel* CreatePanel(const SPaneInfo& paneInfo, LView* superView, LCommander* superCommander);

  // Binds the browser to the scene, sets up its columns and lists the favourites folder; no
  // scene unbinds it (and stops what its media rows play there).
  void SetScene(TScene* scene) override;
  LCommander* GetTargetWeShouldUse() override;
  bool HandleKeyPress(const EventRecord& event) override;
  void HideSelf() override;

  TGoFileBrowser* GetBrowser() const { return fBrowser; }

 private:
  void AddColumns();

  TGoFileBrowser* fBrowser = nullptr;  // a pane inside the panel
  bool fForwardingKey = false;
};
