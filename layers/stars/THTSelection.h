#pragma once
// The selection of one Hipparcos/Tycho star: a copy of its 28-byte record and of its
// auxiliary text, so that it lives on without the catalogue file. What picking needs of it
// is here (its name, its direction, its magnitude); the information rows, the stored forms
// and the menus come with the star selections of the find subsystem.

#include <array>

#include "foundation/strings/LString.h"
#include "selection/TSelection.h"

class THTStar;

class THTSelection : public TSelection {
 public:
  static constexpr OSType kClassID = 'HipS';

  THTSelection(THTStar const& record, LStr255 const& auxText);
  ~THTSelection() override;

  TSelection* Clone() const override;
  OSType GetClassID() const override { return kClassID; }
  bool AreEqual(const TSelection* other) const override;
  void GetName(LStr255& out, const TSituation* situation) const override;
  // The J2000 direction of the record; other systems through the situation's frames.
  bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const override;

  THTStar const& GetRecord() const;
  LStr255 const& GetAuxText() const { return fAuxText; }
  SInt16 GetMagnitude() const;  // hundredths

 private:
  std::array<unsigned char, 28> fRecord{};
  LStr255 fAuxText;
};
