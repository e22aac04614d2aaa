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
      : TEquipment(name, sDefaultEyepieceIndicatorColour, 4),
        fAperture(apertureMM),
        fFocalRatio(focalRatio),
        fEquatorial(equatorialMount) {}
  // The default telescope: 200 mm at f/10 on an equatorial mount.
  explicit TTelescope(const LStr255& name) : TTelescope(name, 200.0, 10.0, true) {}

  // The optical quantities of an aperture (millimetres) and focal ratio, each with its
  // display text. Only the focal length uses the focal ratio.
  // Aperture times focal ratio, mm; 1 decimal and the unit.
  static double GetFocalLength(double aperture, double focalRatio, LStr255& text);
  // 7.5 + 5 log10(aperture / 10) above 1 mm, else 7.5; 1 decimal.
  static double GetLimitingMagnitude(double aperture, double focalRatio, LStr255& text);
  // Dawes' limit, 4.56 arc seconds over the aperture in inches (4.56 up to 1 mm); 1 decimal.
  static double GetDawesLimit(double aperture, double focalRatio, LStr255& text);
  // The light gathered relative to a 7 mm pupil, (aperture / 7) squared; 0 decimals.
  static double GetLightGrasp(double aperture, double focalRatio, LStr255& text);
  // The useful magnifications, 3.5 to 60 per inch of aperture, put into the template of the
  // texts' item 6; returns the lowest (0 when the template has no "@1").
  static double GetMagnitudeRange(double aperture, double focalRatio, LStr255& text);

  double GetFocalLength() const { return fAperture * fFocalRatio; }
  double GetAperture() const { return fAperture; }
  double GetFocalRatio() const { return fFocalRatio; }
  void SetAperture(double apertureMM) { fAperture = apertureMM; }
  void SetFocalRatio(double focalRatio) { fFocalRatio = focalRatio; }
  const LStr255& GetTelescopeType() const { return fTelescopeType; }
  void SetTelescopeType(const LStr255& type) { fTelescopeType = type; }
  // Keeps a type that is one of the thirteen known designs (byte for byte); any other text
  // becomes the fallback type.
  static void ValidateTelescopeType(LStr255& type);
  bool AlignsFramesWithEquator() const { return fEquatorial; }
  void SetAlignsFramesWithEquator(bool equatorial) { fEquatorial = equatorial; }

  // The eyepiece's true field, radians: its apparent field divided by the magnification
  // (the effective focal length, with the eyepiece's Barlow lens or reducer, over the
  // eyepiece's). 0 for a missing eyepiece or one without a focal length.
  double GetFieldOfViewForEyepiece(const TEyepiece* eyepiece) const;
  // The angles (radians) the camera's chip, or with the switch on its guide chip, spans:
  // 2 atan(size / 2 F) for each side, F the effective focal length with the camera's
  // Barlow lens or reducer. The exact angle a flat chip spans, rather than size / F: the two
  // agree to a millionth behind a telescope, but size / F draws a camera lens's frame too
  // large (a full-frame chip behind 135 mm spans 15.19 degrees, not 15.28). 0 and 0 for a missing camera, a guide chip it lacks, or no focal
  // length.
  void GetFieldOfViewForCCD(const TCCD* camera, double& width, double& height, unsigned char guideChip) const;
  // The effective focal length in front of a device with that lens factor, millimetres.
  double GetEffectiveFocalLength(double lensFactor) const { return GetFocalLength() * lensFactor; }

  // The user's telescopes, in display order.
  static std::vector<std::unique_ptr<TTelescope>> sTelescopes;
  static std::vector<std::unique_ptr<TTelescope>> sTelescopesDB;

 private:
  double fAperture;
  double fFocalRatio;
  bool fEquatorial;
  LStr255 fTelescopeType;
};
