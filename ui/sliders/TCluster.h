#pragma once
// TCluster: a view that draws a grey group frame around its panes and carries, in a gap of
// the frame's top edge, a title control (a check box or a pop-up menu button), which it owns
// as one of its panes. The cluster's value is the title control's. Not made by itself: see
// TClusteredCheckBox and TClusteredPopup.

#include "render/LView.h"

class LControl;

class TCluster : public LView {
 public:
  TCluster(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 textTraits);
  // The view's data (the text traits come in the subclass's record).
  explicit TCluster(LStream* stream);
  ~TCluster() override;

  // The title control's value (0 without one); setting it also adapts the panes.
  SInt32 GetValue() const override;
  void SetValue(SInt32 value) override;
  // The cluster and its panes draw in the cluster's image coordinates.
  void Draw(RgnHandle region) override;
  void DrawSelf() override;
  // The title control's maximum (0 without one).
  virtual SInt32 GetMaxValue() const;
  // Brings the grouped panes in line with the title control; nothing here.
  virtual void AdaptChildren();

  LControl* GetTitleControl() const { return fTitleControl; }

 protected:
  LControl* fTitleControl = nullptr;  // a pane of the cluster, deleted with it
  SInt16 fTextTraitsID = 0;
};
