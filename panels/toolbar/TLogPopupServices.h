#pragma once
// What the observing-log popup needs of the find panel above the toolbar: the sky object of a
// log entry, found by its name and key in the situation (TFindPanel::MakeSelectionByNameAndKey).
// The shell installs its own; the default finds nothing.

#include "platform/MacTypes.h"

class LStr255;
class TSelection;
class TSituation;

class TLogPopupServices {
 public:
  virtual ~TLogPopupServices();
  // A new selection the caller owns, or null when no such object is found.
  virtual TSelection* MakeSelectionByNameAndKey(TSituation* situation, const LStr255& name, UInt32 key);

  static void Set(TLogPopupServices* services);  // not owned; null restores the default
  static TLogPopupServices& Get();
};
