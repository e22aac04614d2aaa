#pragma once
// The selection of a horizon element in the horizon edit mode: a profile node or a picture.
// It is shown in the info panel (name, azimuth, elevation), dragged and moved with the
// arrow keys; it has no contextual menu, is never stored in documents (it writes nothing
// and has key 0) and stands on the sky where its element stands.

#include "selection/TSelection.h"

class T3DHorizonDrawer;
struct EventRecord;

class THorizonSelection : public TSelection {
 public:
  static constexpr OSType kClassID = 'HOSe';
  static constexpr SInt32 kLabelPrecedence = 60000;
  // The arrow keys' character codes.
  static constexpr UInt8 kLeftArrow = 28, kRightArrow = 29, kUpArrow = 30, kDownArrow = 31;

  explicit THorizonSelection(T3DHorizonDrawer* drawer);

  OSType GetClassID() const override { return kClassID; }
  void WriteSelf(LStream* stream) const override;
  UInt32 GetKey(const TSituation*) const override { return 0; }
  bool IsHorizonSelection() const override { return true; }
  bool CanDisplayHourAngle() const override { return false; }
  TFontFace* GetFont(TScene* scene) override;
  void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                            unsigned char flag) override;
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom, bool formatted) override;
  // The element's direction, J2000 equatorial.
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;

  // ---- editing
  // True when the key was handled (the view then redraws).
  virtual bool HandleKeyPress(const EventRecord& event);
  virtual void SetDistance(double metres) = 0;
  virtual double GetAngle() const = 0;  // azimuth, degrees
  virtual void SetAngle(double azimuth) = 0;
  virtual double GetElevation() const = 0;  // metres
  virtual void SetElevation(double metres) = 0;

  T3DHorizonDrawer* GetDrawer() const { return fDrawer; }

 protected:
  THorizonSelection(const THorizonSelection& other) = default;
  T3DHorizonDrawer* fDrawer;  // not owned
};
