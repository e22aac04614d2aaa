#pragma once
// The Earth's radio sphere: how far signals at the speed of light have come since the first
// transatlantic radio signal (1901 December 12, 14:30 UT), at the time of its situation. It
// follows the situation's time (message 9700); made for every situation, off, not editable.

#include "foundation/system/LListener.h"
#include "layers/solar_system/TSituationVariableDistanceSphere.h"

class TTime;

// Julian date (UT) of the first signal, the speed of light in AU an hour, and the smallest
// radius, the Earth's equatorial radius (AU).
constexpr double kRadioSphereStartJD = 2415731.10416;
constexpr double kLightAUPerHour = 7.214359735740139;
constexpr double kRadioSphereSmallestRadius = 4.263523251942522e-05;

class TRadioDistanceSphere final : public TSituationVariableDistanceSphere, public LListener {
 public:
  // Named by string list 10263 index 13, grey, off, owned by its situation, not editable.
  TRadioDistanceSphere();
  ~TRadioDistanceSphere() override;

  // Grey, and the radius for the situation's time; no new font.
  void Initialize() override;
  // Starts following the situation's time (a null situation only stops the following).
  void SetSituation(TSituation* situation) override;
  // The draw state (at once), the label switch and the looks; the name, radius, group and
  // flags stay.
  void Copy(const TDistanceSphereBase* source) override;
  void ListenToMessage(const TMessage* message) override;

  // The radius (AU) at a Julian date (UT).
  static double RadiusAt(double julianDateUT);

 private:
  double CurrentRadius() const;
  TTime* fListenedTime = nullptr;
};
