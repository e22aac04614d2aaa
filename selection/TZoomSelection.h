#pragma once
// Stands for the view's present direction with a field of view to zoom to (degrees; 0 or
// less for the view's standard field): what an animated change of the field locks on, or
// zooms to while another selection is locked. A negative extent is stored as -1.

#include "selection/TSelection.h"

constexpr OSType kZoomSelectionClassID = 'ZoSe';

class TZoomSelection : public TSelection {
 public:
  TZoomSelection(double widthDegrees, double heightDegrees);

  TSelection* Clone() const override { return new TZoomSelection(*this); }
  OSType GetClassID() const override { return kZoomSelectionClassID; }
  // The same class and both extents.
  bool AreEqual(const TSelection* other) const override;
  // trunc(height) x 10000 + trunc(width), in 32-bit arithmetic.
  UInt32 GetKey(const TSituation* situation) const override;
  bool IsSelectable() const override { return false; }
  bool CanDisplayHourAngle() const override { return false; }
  bool HasTextDescription(TSituation*) override { return false; }
  // The carried field in radians; for a field of 0 or less the projector's standard field
  // (1 and 1 without a scene).
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;

  // The value-list form: the base fields, then the field (degrees); Read makes one back.
  void WriteToValueList(TValueList* list, long number) const override;
  static TSelection* Read(const TValueList& list, long number);
  // The stream form: width, height.
  void WriteSelf(LStream* stream) const override;
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  double GetWidthDegrees() const { return fWidthDegrees; }
  double GetHeightDegrees() const { return fHeightDegrees; }
  bool IsStandardField() const { return fWidthDegrees <= 0.0 || fHeightDegrees <= 0.0; }

 private:
  TZoomSelection(const TZoomSelection&) = default;

  double fWidthDegrees;   // degrees
  double fHeightDegrees;  // degrees
};
