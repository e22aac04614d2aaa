#pragma once
// The comet page: eccentricity, inclination, node, perihelion distance, perihelion time and
// argument of perihelion on sliders, the epoch in a field. Sliders show their change at once;
// the epoch, typed, once the typing stops.

#include "orbit_editor/TElementsEditor.h"

class TCometEditor : public TElementsEditor {
 public:
  static constexpr OSType class_ID = 'CEdi';
  explicit TCometEditor(LStream* stream);

  void LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) override;
  void ListenToMessage(const TMessage* message) override;
  // The perihelion time's range: half a period either side of J2000, or 500 years either
  // side without a period; its value the perihelion time at the window's time.
  void SetUpPerihelionTimeSlider();

  void MessageEccentricityControlHit();
  void MessageInclinationControlHit();
  void MessageAscendingNodeControlHit();
  void MessagePerihelionDistanceControlHit();
  void MessagePerihelionTimeControlHit();
  void MessageArgPerihelionControlHit();
  void MessageEpochDateHit();
};
