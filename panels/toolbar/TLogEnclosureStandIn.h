#pragma once
// STAND-IN for the observing subsystem's enclosures as the observing-log popup reaches them:
// an enclosure names the sky object it belongs to (its reference name and 32-bit key), and
// a log entry adds its date. Until that subsystem is built, no entries exist (the enclosures
// plug-in, TDudiPlugin::sOnlyInstance, is not loaded) and opening an entry has no log window
// to open; tests make their own entries. Every enclosure counts itself while it lives, so that
// a caller can check that none is left behind.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TSelection;

class TEnclosure {
 public:
  TEnclosure();
  virtual ~TEnclosure();
  TEnclosure(const TEnclosure&) = delete;
  TEnclosure& operator=(const TEnclosure&) = delete;

  void GetReferenceName(LStr255& name) const { name = fReferenceName; }
  UInt32 GetReferenceKey() const { return fReferenceKey; }

  LStr255 fReferenceName;
  UInt32 fReferenceKey = 0;

  // Enclosures alive now.
  static int GetLiveCount();
};

class TLogEnclosure : public TEnclosure {
 public:
  // Julian date (UT) of the log entry.
  double GetDate() const { return fDate; }
  // Opens the object's observing-log window at this entry when the entry's file exists.
  // The stand-in has no log window: nothing happens.
  virtual void OpenEnclosure(TSelection* selection);

  double fDate = 0.0;
};
