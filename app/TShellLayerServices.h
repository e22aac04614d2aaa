#pragma once
// The layer framework's questions, answered by the application shell: the edition profile's
// switches, whether the application's event loop runs (its initialisation is over), the
// splash window's status lines, and the end of the process.

#include "layers/TLayerServices.h"

class TShellLayerServices : public TLayerServices {
 public:
  bool AllowFOVIndicators() override;
  bool HasCobaltFeatures() override;
  bool AllowCustomDatabases() override;
  bool AllowAllSkyImage() override;
  bool AllowContinentOutlines() override;

  bool IsInEventLoop() override;

  void ReportStartupStatus(const LStr255& text, LWindow* window) override;
  // Output is flushed; no destructor runs, as the windows and the event loop may be midway.
  [[noreturn]] void PullThePlug(int status) override;
};
