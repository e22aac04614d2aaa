#pragma once
// TRightView: a plain view right of a sky window's tab strip that keeps its left edge on the
// strip's edge while the strip grows, shrinks, collapses, shows or hides.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class TRightView : public LView, public LListener {
 public:
  static constexpr UInt32 class_ID = 'rSiz';

  explicit TRightView(LStream* stream);
  TRightView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  ~TRightView() override;

  void ListenToMessage(const TMessage* message) override;
};
