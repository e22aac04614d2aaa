#pragma once
// The indicator of an eyepiece or a camera on one of the user's telescopes. Its key is the
// telescope's name followed at once by the device's; its sky label names the telescope too
// when the user has more than one.

#include "layers/background/TEquipmentIndicator.h"

class TFocalPointBase;
class TTelescope;

class TFocalPointBaseIndicator : public TEquipmentIndicator {
 public:
  void GetIndicatorNameInSky(unsigned char* out, TSituation* situation) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  // Telescope name then device name, cut at 255 bytes; empty when either is missing.
  LStr255 GetEquipmentKey() const override;

  TTelescope* GetTelescope() const { return fTelescope; }

 protected:
  TFocalPointBaseIndicator(TTelescope* telescope, TFocalPointBase* device);
  TFocalPointBaseIndicator(const TFocalPointBaseIndicator& other) = default;
  // The telescope's name, empty without one.
  LStr255 GetTelescopeName() const;

  TTelescope* fTelescope;         // not owned
  TFocalPointBase* fFocalPoint;   // not owned; the same object as fEquipmentItem
};
