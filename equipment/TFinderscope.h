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
      : TEquipment(name, sDefaultFinderscopeIndicatorColour, 10), fField(field) { SetKind(kind); }
  // A new finder of that kind, with the kind's field: 2 degrees for a Rigel QuikFinder, 4
  // for the others.
  explicit TFinderscope(const LStr255& name, SInt32 kind = kTelrad)
      : TFinderscope(name, kind, kind == kRigelQuikFinder ? 0.03490658503988659 : 0.06981317007977318) {}

  SInt32 GetKind() const { return fKind; }
  void SetKind(SInt32 kind) { fKind = (kind == kTelrad || kind == kRigelQuikFinder) ? kind : kOtherFinder; }
  void SetFinderKind(long kind) { SetKind(kind == kTelrad || kind == kRigelQuikFinder ? SInt32(kind) : SInt32(kOtherFinder)); }
  // The stored number as it stands (a list file's finder kind is not clamped).
  void SetStoredFinderKind(SInt32 kind) { fKind = kind; }
  double GetFieldOfView() const { return fField; }
  void SetFinderFOV(double field) { fField = field; }
  const LStr255& GetMultipleRing() const { return fMultipleRing; }
  void SetMultipleRing(const LStr255& text) { fMultipleRing = text; }
  void SetMiddleFOV(double field) { fMiddleFOV = field; }
  void SetInnerFOV(double field) { fInnerFOV = field; }

  // The kind a kind's name stands for: the first two finder names give 1 and 2; any other
  // text is replaced by the third name and gives 3.
  static long ValidateFinderKind(LStr255& text);

  // The user's finders and those of the built-in catalogue, in display order.
  static std::vector<std::unique_ptr<TFinderscope>> sFinderscopes;
  static std::vector<std::unique_ptr<TFinderscope>> sFinderscopesDB;

 private:
  SInt32 fKind = kOtherFinder;
  double fField;
  LStr255 fMultipleRing;
  double fMiddleFOV = 0.0;
  double fInnerFOV = 0.0;
};
