#pragma once
// The dome network's document controller as the scene owns it: the scene of a sky window on
// a dome edition keeps one, and polls it from a timer task every 0.01 s on the main thread.
// The controller itself lives with the application, above the scene.

#include "platform/MacTypes.h"

class TSceneDomeLink {
 public:
  virtual ~TSceneDomeLink() = default;
  // One received message applied, or a lost connection handled (main thread).
  virtual void DealWithPossibleThreadMessage() = 0;
  // The port the dome network listens on; 0 before it listens.
  virtual SInt32 GetPortWeAreListeningOn() const = 0;
  // The controller has reached its other machine at least once and not lost it since.
  virtual bool AppearsToHaveConnectedToServer() const = 0;
};
