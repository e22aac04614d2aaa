#pragma once
// TClusteredPopup: a cluster titled by a pop-up menu button; it only groups (the panes'
// states are left alone) and passes the button's message on to its own listeners. Created
// from layouts as 'CpoP'.

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "ui/sliders/TCluster.h"

class TClusteredPopup : public TCluster, public LListener, public LBroadcaster {
 public:
  static constexpr UInt32 class_ID = 'CpoP';

  TClusteredPopup(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool value, SInt16 textTraits,
                  ConstStr255Param title, SInt16 menuID, SInt16 width);
  // The view's data, then the initial value (byte: item 1 when set), the text
  // traits, the title, the menu id and the pop-up's width (16 bits each but the title).
  explicit TClusteredPopup(LStream* stream);
  ~TClusteredPopup() override;

  void ListenToMessage(const TMessage* message) override;

  void InitClusteredPopup(bool value, ConstStr255Param title, SInt16 menuID, SInt16 width);
};
