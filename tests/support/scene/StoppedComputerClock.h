#pragma once
// The computer's clock stopped at one moment: what the program takes for the present, and a
// stopwatch that does not run, so a time flowing in real time stays where it was set. A test
// whose sky must not depend on the hour it runs at installs it with TTimeServices::Set before
// the program starts (ApplicationTest puts the real clocks back).

#include "scene/TSceneTimeServices.h"

namespace testsupport {

class StoppedComputerClock : public TSceneTimeServices {
 public:
  explicit StoppedComputerClock(double julian) : fJulian(julian) {}
  double Microseconds() override { return 5e6; }
  double ComputerJulian() override { return fJulian; }

 private:
  double fJulian;  // UT
};

}  // namespace testsupport
