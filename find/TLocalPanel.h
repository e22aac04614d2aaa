#pragma once
// TLocalPanel: the go-to dialog's panel of the local horizon, azimuth and altitude. The
// azimuth grows from north through east, against the sky view's mathematical longitude:
// azimuth = 2 pi - longitude, and back by the same formula.

#include "find/TGotoPanelBase.h"

class TLocalPanel : public TGotoPanelBase {
 public:
  static constexpr OSType class_ID = 'PaLo';
  explicit TLocalPanel(LStream* stream);
  ~TLocalPanel() override;

  void ConvertRealWorldToMathematical(TPolar& position) override;
  void ConvertMathematical2RealWorldAzimuth(TPolar& position) override;
};
