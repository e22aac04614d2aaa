#pragma once
// TEquatorialPanel: the go-to dialog's panel of an equatorial system, right ascension and
// declination.

#include "find/TGotoPanelBase.h"

class TEquatorialPanel : public TGotoPanelBase {
 public:
  static constexpr OSType class_ID = 'PaEq';
  explicit TEquatorialPanel(LStream* stream);
  ~TEquatorialPanel() override;

 protected:
  void FormatLongitude(double longitude, LStr255& out) const override;
  void FormatLatitude(double latitude, LStr255& out) const override;
};
