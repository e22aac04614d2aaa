#pragma once
// An eyepiece: its focal length (millimetres) and its apparent field (radians across).

#include <memory>
#include <vector>

#include "equipment/TFocalPointBase.h"

class TEyepiece : public TFocalPointBase {
 public:
  TEyepiece(const LStr255& name, double focalLengthMM, double apparentField)
      : TFocalPointBase(name, sDefaultEyepieceIndicatorColour), fFocalLength(focalLengthMM), fApparentField(apparentField) {}
  double GetFocalLength() const { return fFocalLength; }
  double GetApparentField() const { return fApparentField; }

  // The user's eyepieces, in display order.
  static std::vector<std::unique_ptr<TEyepiece>> sEyepieces;

 private:
  double fFocalLength;    // millimetres
  double fApparentField;  // radians
};
