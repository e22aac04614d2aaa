#pragma once
// One point (node) of a skyline profile, selected in the horizon edit mode: the arrow keys
// turn it (4 degrees, 1 with the option key) and raise or lower it (5 m, 1 m).

#include "horizon/THorizonSelection.h"

class THorizonProfile;

class TNodeSelection : public THorizonSelection {
 public:
  static constexpr OSType kClassID = 'PrSe';
  // A node stays this many degrees from its neighbours.
  static constexpr double kNodeSpacing = 1.0;

  // index: 1-based.
  TNodeSelection(T3DHorizonDrawer* drawer, THorizonProfile* profile, long index);

  OSType GetClassID() const override { return kClassID; }
  TSelection* Clone() const override;
  bool AreEqual(const TSelection* other) const override;
  void GetName(LStr255& out, const TSituation* situation) const override;
  double GetDistance(TSituation* situation) const override;
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) override;

  bool HandleKeyPress(const EventRecord& event) override;
  void SetDistance(double metres) override;
  double GetAngle() const override;
  // Accepted only strictly between the neighbours' azimuths less and more one degree.
  void SetAngle(double azimuth) override;
  double GetElevation() const override;
  // Negative heights become 0.
  void SetElevation(double metres) override;

  THorizonProfile* GetProfile() const { return fProfile; }
  long GetIndex() const { return fIndex; }

 private:
  THorizonProfile* fProfile;  // not owned
  long fIndex;
};
