#pragma once
// A point in space (heliocentric, J2000 equatorial, astronomical units) with the point the
// view turns about when it goes there: what is picked in the 3-D views where there is no
// catalogue object.

#include "foundation/geometry/TCartesian.h"
#include "selection/TSelection.h"

constexpr OSType kSpotSelection3DClassID = 'Sp3D';

class TSpotSelection3D : public TSelection {
 public:
  TSpotSelection3D(const TCartesian& point, const TCartesian& rotationPoint);

  TSelection* Clone() const override { return new TSpotSelection3D(*this); }
  OSType GetClassID() const override { return kSpotSelection3DClassID; }
  // The same class and both points exactly equal.
  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation*) const override { return MakeKeyFromXYZFloat(fPoint); }
  bool IsSelectable() const override { return false; }
  bool CanDisplayHourAngle() const override { return false; }
  // The point seen from the observer, normalised (from the Sun when the situation has no
  // observer).
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool Get3DLocation(TCartesian& out, const TSituation*) const override {
    out = fPoint;
    return true;
  }
  // Metres from the observer.
  double GetDistance(TSituation* situation) const override;

  // Moves the observer to the point, looking at and rotating about the Sun, keeping the
  // field of view (undoable); nothing when the point is not known. (TSpotSelection3DGoThere.cpp)
  void DoGoThere(TScene* scene) override;

  virtual void Get3DRotationPoint(TCartesian& out) const { out = fRotationPoint; }
  // The point less the observer's position (J2000, AU).
  virtual bool Get3DLocationFromViewer(TCartesian& out, const TSituation* situation) const;

  void WriteToValueList(TValueList* list, long number) const override;
  static TSelection* Read(const TValueList& list, long number);
  // The stream form: the point's and the rotation point's x, y, z.
  void WriteSelf(LStream* stream) const override;
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

 private:
  TSpotSelection3D(const TSpotSelection3D&) = default;

  TCartesian fPoint;
  TCartesian fRotationPoint;
};
