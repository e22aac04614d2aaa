#pragma once
// The start-up's colour-depth check: a main screen of fewer than 16 bits a pixel cannot show
// the sky's colours, so the program tells the user and ends.

class TColourDepthChecker {
 public:
  // The colour-depth alert, then the end of the process with status 1, whatever the answer.
  [[noreturn]] static void ChangeSettingsDialog();
};
