#pragma once
// TClusteredCheckBox: a cluster titled by a check box that enables the panes inside it while
// the box is on and disables them while it is off, also when its value is set from code. It
// passes the box's message (number = the cluster's pane id, value the box's) on to its own
// listeners. Created from layouts as 'CChe'.

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "ui/sliders/TCluster.h"

class TClusteredCheckBox : public TCluster, public LListener, public LBroadcaster {
 public:
  static constexpr UInt32 class_ID = 'CChe';

  TClusteredCheckBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool value, SInt16 textTraits,
                     ConstStr255Param title);
  // The view's data, then the initial value (byte), the text traits (16 bits) and the title
  // (Pascal string).
  explicit TClusteredCheckBox(LStream* stream);
  ~TClusteredCheckBox() override;

  void AdaptChildren() override;
  void ListenToMessage(const TMessage* message) override;

  // Makes the title check box: as wide as the title plus 20, 20 high, at (11, 0).
  void InitClusteredCheckBox(bool value, ConstStr255Param title);

 protected:
  // Panes that arrive after construction (those of a layout) follow the box too.
  void FinishCreateSelf() override;
};
