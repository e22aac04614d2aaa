/*
 * Declares the indicator that stands for a borrowed pair of binoculars and reports one field size
 * for both width and height.
 */
#pragma once
// The field of a pair of binoculars: a circle.

#include "layers/background/TEquipmentIndicator.h"

class TBinoculars;

class TBinocularsIndicator : public TEquipmentIndicator {
 public:
  explicit TBinocularsIndicator(TBinoculars* binoculars);
  TSelection* Clone() const override { return new TBinocularsIndicator(*this); }
  OSType GetClassID() const override { return 'BiIn'; }
  void GetFOV(double& width, double& height) const override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;

 protected:
  // Protected, so outside code copies through Clone, which keeps the concrete type; the copy
  // points to the same binoculars.
  TBinocularsIndicator(const TBinocularsIndicator& other) = default;

 private:
  TBinoculars* fBinoculars;  // not owned
};
