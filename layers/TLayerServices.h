#pragma once
// What the layer framework and the document model ask of the application shell: the
// edition profile's answers on which handlers exist, whether the event loop runs, the
// start-up status display and the end of the program when its data are missing. The application shell installs its own services; until then the
// stand-in answers as the plain edition profile (no optional feature), shows the status
// texts nowhere and ends the process.

#include "platform/MacTypes.h"

class LStr255;
class LWindow;

class TLayerServices {
 public:
  TLayerServices();
  virtual ~TLayerServices();

  // The installed services, or the stand-in.
  static TLayerServices& Get();
  // Installs (and takes ownership of) services; null goes back to the stand-in.
  static void Set(TLayerServices* services);

  // ---- edition profile
  virtual bool AllowFOVIndicators() { return false; }
  virtual bool HasCobaltFeatures() { return false; }
  virtual bool AllowCustomDatabases() { return false; }
  virtual bool AllowAllSkyImage() { return false; }
  virtual bool AllowContinentOutlines() { return false; }

  // ---- application state
  // The application runs its event loop (file errors are shown to the user only then).
  virtual bool IsInEventLoop() { return false; }

  // ---- start-up
  // Shows a start-up status text on the splash window.
  virtual void ReportStartupStatus(const LStr255& text, LWindow* window);
  // Ends the process at once with the exit status.
  [[noreturn]] virtual void PullThePlug(int status);
};
