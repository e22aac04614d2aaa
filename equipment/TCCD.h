#pragma once
// A camera: the size of its chip (millimetres), how far it is turned about the optical axis,
// and an optional guide chip beside the main one (its centre's offset from the main chip's
// centre and its size, millimetres, all measured on the camera).

#include <memory>
#include <vector>

#include "equipment/TFocalPointBase.h"

class TCCD : public TFocalPointBase {
 public:
  TCCD(const LStr255& name, double chipWidthMM, double chipHeightMM)
      : TFocalPointBase(name, sDefaultCCDIndicatorColour), fChipWidth(chipWidthMM), fChipHeight(chipHeightMM) {}

  double GetChipWidth() const { return fChipWidth; }
  double GetChipHeight() const { return fChipHeight; }
  // Radians, kept in 0 to 2 pi.
  double GetRotationAngle() const { return fRotationAngle; }
  void SetRotationAngle(double radians);

  bool HasGuideChip() const { return fHasGuideChip; }
  void SetGuideChip(double offsetMM, double widthMM, double heightMM);
  double GetGuideChipOffset() const { return fGuideChipOffset; }
  double GetGuideChipWidth() const { return fGuideChipWidth; }
  double GetGuideChipHeight() const { return fGuideChipHeight; }

  // The user's cameras, in display order.
  static std::vector<std::unique_ptr<TCCD>> sCCDs;

 private:
  double fChipWidth;
  double fChipHeight;
  double fRotationAngle = 0.0;
  bool fHasGuideChip = false;
  double fGuideChipOffset = 0.0;
  double fGuideChipWidth = 0.0;
  double fGuideChipHeight = 0.0;
};
