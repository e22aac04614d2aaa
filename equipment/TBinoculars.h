#pragma once
// A pair of binoculars: true field (radians across), power and aperture (millimetres).

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TBinoculars : public TEquipment {
 public:
  // The default pair is a 7 x 50 of 7.5 degrees.
  explicit TBinoculars(const LStr255& name, double field = 0.1308996938995747, double power = 7.0, double aperture = 50.0)
      : TEquipment(name, sDefaultBinocularsIndicatorColour, 8), fField(field), fPower(power), fAperture(aperture) {}
  double GetFieldOfView() const { return fField; }
  double GetPower() const { return fPower; }
  double GetAperture() const { return fAperture; }
  void SetFOV(double field) { fField = field; }
  void SetPower(double power) { fPower = power; }
  void SetAperture(double aperture) { fAperture = aperture; }

  // The width in feet of a true field (radians) at 1000 yards: sin(field) x 3000; the text
  // is the template of the texts' item 17 with "@1" replaced by it, 1 decimal.
  static double GetFieldAt1000Yards(double field, LStr255& text);
  // Aperture over power, millimetres; the text is it with 1 decimal and the unit.
  static double GetExitPupil(double power, double aperture, LStr255& text);

  // The user's binoculars and those of the built-in catalogue, in display order.
  static std::vector<std::unique_ptr<TBinoculars>> sBinoculars;
  static std::vector<std::unique_ptr<TBinoculars>> sBinocularsDB;

 private:
  double fField;
  double fPower;
  double fAperture;
};
