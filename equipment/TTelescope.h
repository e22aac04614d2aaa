#pragma once
// A telescope: aperture (millimetres) and focal ratio, and whether it stands on an
// equatorial mount (its camera frames then stay aligned with right ascension and
// declination). It gives the true field of an eyepiece or a camera at its focus, with the
// device's Barlow lens or focal reducer.

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TCCD;
class TEyepiece;

class TTelescope : public TEquipment {
 public:
  TTelescope(const LStr255& name, double apertureMM, double focalRatio, bool equatorialMount = false)
      : TEquipment(name, RGBColor{0, 0, 0}), fAperture(apertureMM), fFocalRatio(focalRatio), fEquatorial(equatorialMount) {}

  // Aperture times focal ratio, millimetres; the text is left as it is.
  double GetFocalLength(double aperture, double focalRatio, LStr255& text) const;
  double GetFocalLength() const { return fAperture * fFocalRatio; }
  double GetAperture() const { return fAperture; }
  bool AlignsFramesWithEquator() const { return fEquatorial; }
  void SetAlignsFramesWithEquator(bool equatorial) { fEquatorial = equatorial; }

  // The eyepiece's true field, radians: its apparent field divided by the magnification
  // (the effective focal length, with the eyepiece's Barlow lens or reducer, over the
  // eyepiece's). 0 for a missing eyepiece or one without a focal length.
  double GetFieldOfViewForEyepiece(const TEyepiece* eyepiece) const;
  // The angles (radians) the camera's chip, or with the switch on its guide chip, spans:
  // 2 atan(size / 2 F) for each side, F the effective focal length with the camera's
  // Barlow lens or reducer. 0 and 0 for a missing camera, a guide chip it lacks, or no focal
  // length.
  void GetFieldOfViewForCCD(const TCCD* camera, double& width, double& height, unsigned char guideChip) const;
  // The effective focal length in front of a device with that lens factor, millimetres.
  double GetEffectiveFocalLength(double lensFactor) const { return GetFocalLength() * lensFactor; }

  // The user's telescopes, in display order.
  static std::vector<std::unique_ptr<TTelescope>> sTelescopes;

 private:
  double fAperture;
  double fFocalRatio;
  bool fEquatorial;
};
