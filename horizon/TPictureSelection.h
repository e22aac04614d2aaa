#pragma once
// A horizon picture selected in the horizon edit mode: the arrow keys turn it (4 degrees, 1
// with the option key) and move it nearer or farther (5 m, 1 m). It forgets its picture
// when the picture is destroyed and answers neutral values from then on.

#include "foundation/system/LListener.h"
#include "horizon/THorizonSelection.h"

class THorizonPict;

class TPictureSelection : public THorizonSelection, public LListener {
 public:
  static constexpr OSType kClassID = 'ElSe';

  TPictureSelection(T3DHorizonDrawer* drawer, THorizonPict* picture);
  TPictureSelection(const TPictureSelection& other);

  OSType GetClassID() const override { return kClassID; }
  TSelection* Clone() const override;
  bool AreEqual(const TSelection* other) const override;
  void GetName(LStr255& out, const TSituation* situation) const override;
  double GetDistance(TSituation* situation) const override;
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) override;

  bool HandleKeyPress(const EventRecord& event) override;
  // Held in 4..10000 m; the drawer's elements are sorted again.
  void SetDistance(double metres) override;
  double GetAngle() const override;
  void SetAngle(double azimuth) override;
  double GetElevation() const override;
  // Negative elevations become 0.
  void SetElevation(double metres) override;
  virtual double GetHeight() const;
  virtual void SetHeight(double metres);
  void ListenToMessage(const TMessage* message) override;

  THorizonPict* GetPicture() const { return fPicture; }

 private:
  THorizonPict* fPicture;  // not owned; none once destroyed
};
