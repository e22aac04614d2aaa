/*
 * Copies the calculator's four values between its own structure and the application's preferences
 * record. Both directions must use the same field order, or a value saved as one quantity would
 * come back as another.
 */
#include "app/TShellFOVCalculatorServices.h"

#include "app/TPreferences.h"
#include "app/TXApplication.h"

namespace {
// Null when there is no application object or it is of another class; both methods then fall back
// to the base class, for reading and writing alike.
TXApplication* Application() { return dynamic_cast<TXApplication*>(gXApplication); }
}  // namespace

// The record's four calculator fields hold, in order, the apparent field (degrees), the
// telescope's and the eyepiece's focal lengths and the magnification.
TFOVCalculatorServices::Values TShellFOVCalculatorServices::GetValues() {
  TXApplication* application = Application();
  if (application == nullptr) return TFOVCalculatorServices::GetValues();
  const TPreferences& preferences = application->GetPreferences();
  Values values;
  values.apparentField = preferences.calculatorInput1;
  values.telescopeFocalLength = preferences.calculatorInput2;
  values.eyepieceFocalLength = preferences.calculatorInput3;
  values.magnification = preferences.calculatorInput4;
  return values;
}

void TShellFOVCalculatorServices::SetValues(const Values& values) {
  TXApplication* application = Application();
  if (application == nullptr) {
    TFOVCalculatorServices::SetValues(values);
    return;
  }
  // A reference to the live record, so the assignments change the application's preferences
  // directly.
  TPreferences& preferences = application->GetPreferences();
  preferences.calculatorInput1 = values.apparentField;
  preferences.calculatorInput2 = values.telescopeFocalLength;
  preferences.calculatorInput3 = values.eyepieceFocalLength;
  preferences.calculatorInput4 = values.magnification;
}
