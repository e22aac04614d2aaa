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
      : TFocalPointBase(name, sDefaultCCDIndicatorColour, 9), fChipWidth(chipWidthMM), fChipHeight(chipHeightMM) {}
  // The default camera: a 4.9 x 3.6 mm colour chip of 500 x 290 pixels, no guide chip but
  // the values of a small one ready (9.2 mm off, 2.45 x 1.8 mm, 250 x 145 pixels).
  explicit TCCD(const LStr255& name);

  double GetPixelWidth() const { return fPixelWidth; }
  double GetPixelHeight() const { return fPixelHeight; }
  bool IsColour() const { return fIsColour; }
  void SetImagingWidth(double mm) { fChipWidth = mm; }
  void SetImagingHeight(double mm) { fChipHeight = mm; }
  void SetPixelWidth(double pixels) { fPixelWidth = pixels; }
  void SetPixelHeight(double pixels) { fPixelHeight = pixels; }
  void SetIsColour(unsigned char colour) { fIsColour = colour != 0; }
  void SetHasChipGuide(unsigned char has) { fHasGuideChip = has != 0; }
  void SetGuideChipOffset(double mm) { fGuideChipOffset = mm; }
  void SetGuideChipWidth(double mm) { fGuideChipWidth = mm; }
  void SetGuideChipHeight(double mm) { fGuideChipHeight = mm; }
  void SetGuideChipPixelWidth(double pixels) { fGuideChipPixelWidth = pixels; }
  void SetGuideChipPixelHeight(double pixels) { fGuideChipPixelHeight = pixels; }
  double GetGuideChipPixelWidth() const { return fGuideChipPixelWidth; }
  double GetGuideChipPixelHeight() const { return fGuideChipPixelHeight; }

  double GetChipWidth() const { return fChipWidth; }
  double GetChipHeight() const { return fChipHeight; }
  // Radians, kept in 0 to 2 pi: a value outside is clamped to the nearer end, a NaN is
  // taken as pi.
  double GetRotationAngle() const { return fRotationAngle; }
  void SetRotationAngle(double radians);
  // An angle brought into 0 to 2 pi by whole turns, for callers that turn the camera.
  static double NormalizeRotation(double radians);

  bool HasGuideChip() const { return fHasGuideChip; }
  void SetGuideChip(double offsetMM, double widthMM, double heightMM);
  double GetGuideChipOffset() const { return fGuideChipOffset; }
  double GetGuideChipWidth() const { return fGuideChipWidth; }
  double GetGuideChipHeight() const { return fGuideChipHeight; }

  // The user's cameras, in display order.
  static std::vector<std::unique_ptr<TCCD>> sCCDs;
  static std::vector<std::unique_ptr<TCCD>> sCCDsDB;

 protected:
  // A DSLR's label and values.
  TCCD(const LStr255& name, short labelIndex, double chipWidthMM, double chipHeightMM)
      : TFocalPointBase(name, sDefaultCCDIndicatorColour, labelIndex), fChipWidth(chipWidthMM), fChipHeight(chipHeightMM) {}

 private:
  double fChipWidth;
  double fChipHeight;
  double fPixelWidth = 500.0;
  double fPixelHeight = 290.0;
  bool fIsColour = true;
  double fRotationAngle = 0.0;
  bool fHasGuideChip = false;
  double fGuideChipOffset = 0.0;
  double fGuideChipWidth = 0.0;
  double fGuideChipHeight = 0.0;
  double fGuideChipPixelWidth = 0.0;
  double fGuideChipPixelHeight = 0.0;
};
