#pragma once
// The AMSAT page: a satellite's elements as typed numbers. The epoch is year x 1000 plus the
// day of the year; mean motion in revolutions per day, decay in revolutions per day squared.
// Every change is shown once the typing stops; the three whole numbers (catalogue, element
// set and revolution numbers) change neither the view nor the body's change state.

#include "orbit_editor/TElementsEditor.h"

class TAMSATEditor : public TElementsEditor {
 public:
  static constexpr OSType class_ID = 'AMEd';
  explicit TAMSATEditor(LStream* stream);

  void LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) override;
  void ListenToMessage(const TMessage* message) override;

  void MessageInclinationHit();
  void MessageNASAEpochHit();
  void MessageDecayRateHit();
  void MessageMeanMotionHit();
  void MessageMeanAnomalyHit();
  void MessageArgPerihelionHit();
  void MessageEccentricityHit();
  void MessageAscendingNodeHit();

  // The recomputation interval a decaying orbit needs at most: 0.01 day, in centuries.
  static constexpr double kDecayUpdateInterval = 2.737850787132101e-7;
};
