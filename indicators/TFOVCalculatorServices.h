#pragma once
// What the field-of-view calculator keeps in the application between its openings: the last
// values entered and the place where its window was last closed. The application shell
// installs its own, kept with the preferences; the defaults hold the factory values for a
// program without one (an apparent field of 50 degrees, a telescope of 1000 and an eyepiece
// of 25 in the user's unit, a magnification of 40) and no window place.

#include "platform/MacTypes.h"

class TFOVCalculatorServices {
 public:
  struct Values {
    double apparentField = 50.0;           // degrees
    double telescopeFocalLength = 1000.0;  // as typed (the same unit as the eyepiece's)
    double eyepieceFocalLength = 25.0;     // as typed
    double magnification = 40.0;           // times
  };
  // The calculator window's content rectangle (global pixels) and its flag byte.
  struct WindowPlace {
    Rect rect;
    bool flag = false;
    bool known = false;  // false until a calculator has closed
  };

  virtual ~TFOVCalculatorServices();

  virtual Values GetValues();
  virtual void SetValues(const Values& values);
  virtual WindowPlace GetWindowPlace();
  virtual void SetWindowPlace(const WindowPlace& place);

  static TFOVCalculatorServices& Get();
  static void Set(TFOVCalculatorServices* services);  // not owned; null restores the defaults

 private:
  Values fValues;
  WindowPlace fPlace;
};
