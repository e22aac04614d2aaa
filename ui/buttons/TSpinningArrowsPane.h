#pragma once
// TSpinningArrowsPane: the busy indicator, chasing arrows that whoever is busy advances by
// calling SpinChasingArrows; they step at most every 0.2 s however often they are called, and
// show at once. An ordinary redraw draws nothing. While LArray::sSpinningArrowsPane names a
// pane, array sorts spin it. Created from layouts under 'SpAp'.

#include <memory>

#include "render/LPane.h"

class TTimer;

class TSpinningArrowsPane : public LPane {
 public:
  static constexpr OSType class_ID = 'SpAp';
  static constexpr double kStepSeconds = 0.2;

  explicit TSpinningArrowsPane(const SPaneInfo& paneInfo);
  explicit TSpinningArrowsPane(LStream* stream);
  ~TSpinningArrowsPane() override;

  // One step of the arrows when more than 0.2 s passed since the last one.
  void SpinChasingArrows();
  // Clears the arrows.
  void StopSpinningChasingArrows();

  UInt32 GetStepCounter() const { return fStepCounter; }
  // The stopwatch that paces the steps (tests give one of their own).
  void SetStopwatch(std::unique_ptr<TTimer> stopwatch);

 private:
  void InstallSortHook();

  UInt32 fStepCounter = 0;
  std::unique_ptr<TTimer> fStopwatch;
};
