#pragma once
// What the chunked layers ask of the sky background: the limiting magnitude of the sky that
// the situation's background layer computed in its last drawing, in hundredths of a
// magnitude. The background layer installs its own answer when it exists; until then (and
// whenever the background is switched off) the sky imposes no limit: 32767.

#include "platform/MacTypes.h"

class TSituation;

class TSkyLimitSource {
 public:
  static constexpr SInt16 kNoLimit = 32767;

  virtual ~TSkyLimitSource();

  // Hundredths of a magnitude; kNoLimit when the background imposes none.
  virtual SInt16 GetSkyLimitingMagnitude(TSituation* situation);

  // The installed source, or the one that imposes no limit.
  static TSkyLimitSource& Get();
  static void Set(TSkyLimitSource* source);  // not owned; null restores the default
};
