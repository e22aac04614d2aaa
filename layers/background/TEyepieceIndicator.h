#pragma once
// The true field of an eyepiece on a telescope: a circle of the telescope's field for it.

#include "layers/background/TFocalPointBaseIndicator.h"

class TEyepiece;

class TEyepieceIndicator : public TFocalPointBaseIndicator {
 public:
  TEyepieceIndicator(TTelescope* telescope, TEyepiece* eyepiece);
  TSelection* Clone() const override { return new TEyepieceIndicator(*this); }
  OSType GetClassID() const override { return 'EInd'; }
  void GetFOV(double& width, double& height) const override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;

 protected:
  TEyepieceIndicator(const TEyepieceIndicator& other) = default;

 private:
  TEyepiece* fEyepiece;  // not owned
};
