#pragma once
// TSceneGraphDivider: a divider that also keeps its left edge on the edge of the sky window's
// tab strip, as TRightView does.

#include "foundation/system/LListener.h"
#include "side_panels/TDividerControl.h"

class TSceneGraphDivider : public TDividerControl, public LListener {
 public:
  static constexpr UInt32 class_ID = 'sVid';

  explicit TSceneGraphDivider(LStream* stream);
  TSceneGraphDivider(const SPaneInfo& info, SInt16 minLeftSize, SInt16 minRightSize, PaneIDT leftViewID,
                     PaneIDT rightViewID);
  ~TSceneGraphDivider() override;

  void ListenToMessage(const TMessage* message) override;
};
