#pragma once
// STAND-IN for the favourites side panel: a panel of the sky window's tab strip holding the
// favourites browser in a scroller, with the name, place, date, time, flow and rate columns,
// filled from the favourites folder when it is bound to the window's scene. The real panel
// (its columns chosen by the edition, dragging, adding favourites) replaces it.

#include "side_panels/TPanel.h"

class TGoFileBrowser;

class TGoPanelStandIn : public TPanel {
 public:
  static constexpr PaneIDT kBrowserPaneID = 'GoBr';

  TGoPanelStandIn(const SPaneInfo& paneInfo, LCommander* superCommander);
  ~TGoPanelStandIn() override;

  // The panel, its scroller and the browser inside it, bound to its edges.
  static TGoPanelStandIn* CreatePanel(const SPaneInfo& paneInfo, LView* superView, LCommander* superCommander);

  // Binds the browser to the scene and lists the favourites folder.
  void SetScene(TScene* scene) override;
  LCommander* GetTargetWeShouldUse() override;
  bool HandleKeyPress(const EventRecord& event) override;

  TGoFileBrowser* GetBrowser() const { return fBrowser; }

 private:
  TGoFileBrowser* fBrowser = nullptr;  // a pane inside the panel
  bool fForwardingKey = false;
};
