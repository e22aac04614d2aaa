#pragma once
// The field-of-view calculator's memory, answered by the application shell: its four values
// are the running application's preferences record's (saved with the preferences), its
// window place the application's for the run; without an application, the defaults' own.

#include "indicators/TFOVCalculatorServices.h"

class TShellFOVCalculatorServices : public TFOVCalculatorServices {
 public:
  Values GetValues() override;
  void SetValues(const Values& values) override;
};
