#pragma once
// The edit-indicator dialog's questions, answered by the application shell: the size of
// new user indicators is the running application's preferences record's, saved with the
// preferences; without an application, the defaults' own.

#include "layers/background/TEditIndicatorServices.h"

class TShellIndicatorServices : public TEditIndicatorServices {
 public:
  void GetNewIndicatorSize(double& width, double& height) override;
  void SetNewIndicatorSize(double width, double height) override;
};
