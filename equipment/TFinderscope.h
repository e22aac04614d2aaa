#pragma once
// A finder: a reflex sight (a Telrad, a Rigel QuikFinder) or a small finder telescope, with
// its true field (radians across).

#include <memory>
#include <vector>

#include "equipment/TEquipment.h"

class TFinderscope : public TEquipment {
 public:
  enum Kind : SInt32 { kTelrad = 1, kRigelQuikFinder = 2, kOtherFinder = 3 };

  // A kind other than 1, 2 or 3 is kept as 3.
  TFinderscope(const LStr255& name, SInt32 kind, double field)
      : TEquipment(name, sDefaultFinderscopeIndicatorColour), fField(field) { SetKind(kind); }
  SInt32 GetKind() const { return fKind; }
  void SetKind(SInt32 kind) { fKind = (kind == kTelrad || kind == kRigelQuikFinder) ? kind : kOtherFinder; }
  double GetFieldOfView() const { return fField; }

  // The user's finders, in display order.
  static std::vector<std::unique_ptr<TFinderscope>> sFinderscopes;

 private:
  SInt32 fKind = kOtherFinder;
  double fField;
};
