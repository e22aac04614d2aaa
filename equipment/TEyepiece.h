#pragma once
// An eyepiece: its focal length (millimetres), its apparent field (radians across), its
// optical design and its barrel size.

#include <memory>
#include <vector>

#include "equipment/TFocalPointBase.h"

class TEyepiece : public TFocalPointBase {
 public:
  TEyepiece(const LStr255& name, double focalLengthMM, double apparentField);
  // The default eyepiece: 25 mm, 50 degrees, the default design and barrel.
  explicit TEyepiece(const LStr255& name) : TEyepiece(name, 25.0, 0.8726646259971648) {}
  double GetFocalLength() const { return fFocalLength; }
  double GetApparentField() const { return fApparentField; }
  void SetFocalLength(double focalLengthMM) { fFocalLength = focalLengthMM; }
  void SetAFOV(double apparentField) { fApparentField = apparentField; }
  const LStr255& GetEyepieceType() const { return fEyepieceType; }
  void SetEyepieceType(const LStr255& type) { fEyepieceType = type; }
  const LStr255& GetBarrelSize() const { return fBarrelSize; }
  void SetBarrelSize(const LStr255& size) { fBarrelSize = size; }

  // Keeps a barrel size the barrel menu offers (its last item, "Other", excepted); any other
  // text becomes the fallback text of the telescope types.
  static void ValidateBarrelSize(LStr255& size);

  // The user's eyepieces and those of the built-in catalogue, in display order.
  static std::vector<std::unique_ptr<TEyepiece>> sEyepieces;
  static std::vector<std::unique_ptr<TEyepiece>> sEyepiecesDB;

 private:
  double fFocalLength;    // millimetres
  double fApparentField;  // radians
  LStr255 fEyepieceType;
  LStr255 fBarrelSize;
};
