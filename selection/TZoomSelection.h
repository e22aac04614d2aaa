#pragma once
// Stands for nothing but a field of view to zoom to (degrees; 0 or less for the view's
// standard field): what an animated change of the field locks on, or zooms to while another
// selection is locked. It has no direction.

#include "selection/TSelection.h"

constexpr OSType kZoomSelectionClassID = 'ZoSe';

class TZoomSelection : public TSelection {
 public:
  TZoomSelection(double widthDegrees, double heightDegrees);

  TSelection* Clone() const override { return new TZoomSelection(*this); }
  OSType GetClassID() const override { return kZoomSelectionClassID; }
  bool AreEqual(const TSelection* other) const override;
  // The carried field in radians; a field of 0 or less leaves the given one (the caller
  // takes the standard field then).
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;

  // The value-list form: the base fields, then the field (degrees); Read makes one back.
  void WriteToValueList(TValueList* list, long number) const override;
  static TSelection* Read(const TValueList& list, long number);

  double GetWidthDegrees() const { return fWidth; }
  double GetHeightDegrees() const { return fHeight; }
  bool IsStandardField() const { return fWidth <= 0.0 || fHeight <= 0.0; }

 private:
  TZoomSelection(const TZoomSelection&) = default;

  double fWidth;   // degrees
  double fHeight;  // degrees
};
