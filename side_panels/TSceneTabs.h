#pragma once
// TSceneTabs: the tab strip of a sky window ('TabP'): a vertical tab strip bound to the
// window's scene that makes each side panel from its view layout inside the multi-panel view
// ('Mult') and adds a tab button for it. After every change of what shows (value, collapse,
// expand, show, hide) the keyboard target follows: the shown panel's choice while the strip
// shows and is expanded, else the default target (the window toolbar's commander, or the
// strip itself until the window set-up says otherwise), so that keys go to the sky again.

#include "scene/TSceneAssociationMixin.h"
#include "side_panels/TVerticalTabsView.h"

class TPanel;
class TScene;

class TSceneTabs : public TVerticalTabsView, public TSceneAssociationMixin {
 public:
  static constexpr UInt32 class_ID = 'tabS';
  // Widths: up to this many pixels stand for the standard panel width below; the large
  // value stands for the panel's own frame width.
  static constexpr UInt16 kSmallestPanelWidth = 30;
  static constexpr UInt16 kStandardPanelWidth = 100;
  static constexpr UInt16 kPanelFrameWidth = 9999;

  explicit TSceneTabs(LStream* stream);
  ~TSceneTabs() override;

  void SetValue(SInt32 value) override;
  void ShowSelf() override;
  void HideSelf() override;
  void Collapse(bool animate) override;
  void Expand(bool animate) override;

  // Adds one panel (the given one, or one made from the layout with the multi-panel view as
  // its super view) and its tab button; the panel, or null (and nothing added) when the
  // layout fails to load or yields no TPanel.
  virtual TPanel* AddTab(TScene* scene, LCommander* superCommander, SInt16 layoutID, TPanel* panel,
                         ConstStr255Param title, SInt16 iconID, UInt16 panelWidth, bool resizeable, UInt16 minWidth,
                         UInt16 maxWidth, SInt16 helpListID, SInt16 helpIndex);

  LCommander* GetTargetWeShouldUse();
  LCommander* GetDefaultTarget() const { return fDefaultTarget; }
  void SetDefaultTarget(LCommander* target) { fDefaultTarget = target; }

 protected:
  // Makes GetTargetWeShouldUse() the target when the present one lets go and it accepts.
  void SwitchToTargetWeShouldUse();
  // The strip shows and is expanded: its current panel is on screen.
  bool PanelShows();

  LCommander* fDefaultTarget;  // not owned
};
