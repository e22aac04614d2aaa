#pragma once
// TNeoPlannerPanel: the planner side panel of a sky window. Its browser ('PpDB') holds two
// groups, each with one row that embeds a view: the observing lists (layout 914,
// TObservingListBrowserView) and the session view with the chosen list's objects (layout
// 916, TObservingListView). Bound to a scene it wires the views and browsers to itself and
// becomes the scene's planner panel, through which an object's contextual menu makes lists
// and adds to them. When the date is set it redraws the session browser, while that is shown
// and the automatic panel updating is on.

#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"
#include "ui/browser/TDataBrowser.h"

class TObservingListsBrowser;
class TSessionBrowser;
class TSelection;

class TPlannerPanelBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'PpDB';

  explicit TPlannerPanelBrowser(LStream* stream);
  ~TPlannerPanelBrowser() override;

  void DrawBackground(const FRect& rect, SInt32 row) override;
  void AdjustImageSize(bool refreshHeader) override;
  // The session view reaches from its row down to the browser's bottom; other view rows
  // keep their views' sizes.
  void AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh);
};

class TNeoPlannerPanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'neoP';
  static constexpr SInt16 kLayout = 913, kListsViewLayout = 914, kSessionViewLayout = 916;
  // The group titles (string list 10278, items 6 and 7).
  static constexpr SInt16 kGroupStrings = 10278, kListsGroupItem = 6, kSessionGroupItem = 7;

  explicit TNeoPlannerPanel(LStream* stream);
  ~TNeoPlannerPanel() override;

  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;

  // The planner panel a scene is bound to, or null.
  static TNeoPlannerPanel* PlannerPanelOf(const TScene* scene);

  // ---- what the contextual menu of a sky object asks (positions from 1)
  long CountLists();
  bool GetListName(long position, LStr255& name);
  void CreateNewList(const TSelection* selection);
  bool AddToList(long position, const TSelection* selection);

  TPlannerPanelBrowser* fPlannerPanelBrowser = nullptr;      // not owned
  TObservingListsBrowser* fObservingListsBrowser = nullptr;  // not owned
  TSessionBrowser* fSessionBrowser = nullptr;                // not owned
  // How many times a date change redrew the session browser (the tests' count).
  UInt32 fSessionRedraws = 0;

 private:
  bool SessionBrowserShown() const;
};
