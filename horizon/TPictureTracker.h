#pragma once
// Drags a horizon picture in the horizon edit mode: over the ground at its elevation
// (nearer or farther, held in 4 to 10,000 metres; a low picture moves an eighth of the
// vertical mouse movement), or with the option key raised and lowered at its distance.
// Either way it turns to the azimuth under the mouse. One undo step.

#include "horizon/THorizonElementTracker.h"

class TPictureSelection;

class TPictureTracker : public THorizonElementTracker {
 public:
  // A picture at most this high (metres) moves over the ground an eighth of the mouse.
  static constexpr double kLowPicture = 100.0;

  TPictureTracker(TScene* scene, QDPoint start, TPictureSelection* picture);

  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;

 private:
  TPictureSelection* fPicture;  // not owned
};
