#pragma once
// TOptionsPanel: the side panel of a sky window that shows every layer and option set of the
// window's situation as a tree (its data browser, pane 'DatB'): the fixed groups in their
// order (guides, background, solar system, stars, constellations, deep space, landscapes),
// under each the rows of the option sets of its group, then the option sets listed at the
// top level. The landscapes group is left out when no option set belongs to it; the
// constellations group gets its rows when it is first opened.
//
// Every click in the tree changes an option set through an undoable value list of the
// situation; the rows redraw when their option set says it changed (13000), whoever changed it.

#include "side_panels/TPanel.h"

class TDataBrowser;
class TGroupItem;
class TOptionsBrowser;
class TSituation;

class TOptionsPanel : public TPanel {
 public:
  static constexpr OSType class_ID = 'LaPl';
  static constexpr PaneIDT kBrowserPaneID = 'DatB';
  // The group numbers of the tree.
  enum : SInt32 {
    kGuidesGroup = 1000,
    kBackgroundGroup = 1500,
    kSolarSystemGroup = 2000,
    kStarsGroup = 3000,
    kDeepSpaceGroup = 4000,
    kLandscapesGroup = 4500,
    kConstellationsGroup = 5000,
    kTopLevelGroup = 500,
  };

  explicit TOptionsPanel(LStream* stream);
  TOptionsPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);
  ~TOptionsPanel() override;

  // Made in code, as the edition's list of side panels makes it: the panel, a scroller
  // filling it and the tree inside the scroller, bound to its edges.
  static TOptionsPanel* CreateOptionsPanel(const SPaneInfo& paneInfo, LView* superView, LCommander* superCommander);

  // Binds the panel to the scene and builds the tree of the scene's situation; without a
  // scene, or without a data browser 'DatB', there is no tree.
  void SetScene(TScene* scene) override;
  LCommander* GetTargetWeShouldUse() override { return this; }
  // Keys go to the tree first.
  bool HandleKeyPress(const EventRecord& event) override;

  // The tree of the situation (SetScene builds the one of the scene's situation); nothing
  // without a data browser 'DatB'.
  void BuildTree(TSituation* situation);

  TDataBrowser* GetBrowser() const { return fBrowser; }
  // The top-level group row of the number, or none.
  TGroupItem* FindGroup(SInt32 group) const;

 private:
  TDataBrowser* fBrowser = nullptr;  // not owned: a pane inside the panel
  bool fForwardingKey = false;
};
