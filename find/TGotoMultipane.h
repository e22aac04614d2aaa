#pragma once
// TGotoMultipane: the go-to dialog's panels ('Mult'), one per coordinate system. Switching
// carries the position over: the new panel shows the old panel's point converted into its
// own system.

#include "framework/LMultiPanelView.h"

class TGotoPanelBase;

class TGotoMultipane : public LMultiPanelView {
 public:
  static constexpr OSType class_ID = 'GoMu';
  static constexpr PaneIDT kMultiPanelPane = 'Mult';

  explicit TGotoMultipane(LStream* stream);
  ~TGotoMultipane() override;

  void SwitchToPanel(UInt16 index, bool deleteOld = false) override;
  // The 'Panl' pane of the panel shown, or null.
  TGotoPanelBase* GetCurrentGotoPanel() const;
};
