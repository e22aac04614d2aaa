#pragma once
// The telescope settings of the plug-in host and the telescope panels, kept in the
// application's preferences (the slew limits the guides draw are the same fields).

#include "plugins/TTelescopeServices.h"

class TShellTelescopeServices : public TTelescopeServices {
 public:
  TTelescopeSettings GetSettings() override;
  void SetSettings(const TTelescopeSettings& settings) override;
};
