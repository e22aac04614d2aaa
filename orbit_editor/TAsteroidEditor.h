#pragma once
// The asteroid page: inclination, node, argument of perihelion, mean distance, eccentricity
// and mean anomaly on sliders, the epoch in a field.

#include "orbit_editor/TElementsEditor.h"

class TAsteroidEditor : public TElementsEditor {
 public:
  static constexpr OSType class_ID = 'AsEd';
  explicit TAsteroidEditor(LStream* stream);

  void LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) override;
  void ListenToMessage(const TMessage* message) override;

  void MessageInclinationControlHit();
  void MessageAscendingNodeControlHit();
  void MessageArgPerihelionControlHit();
  void MessageMeanDistanceControlHit();
  void MessageEccentricityControlHit();
  void MessageMeanAnomalyControlHit();
  void MessageEpochDateHit();
};
