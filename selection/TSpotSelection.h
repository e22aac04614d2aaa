#pragma once
// A bare direction of the sky in a coordinate system, with optional extents (degrees, -1 for
// none): what the view locks on when it is centred on a point rather than on an object.

#include "foundation/geometry/TPolar.h"
#include "selection/TSelection.h"

constexpr OSType kSpotSelectionClassID = 'SpSe';

class TSpotSelection : public TSelection {
 public:
  TSpotSelection(const TPolar& direction, CoordinateSystemEnum system, double widthDegrees = -1.0,
                 double heightDegrees = -1.0);

  TSelection* Clone() const override { return new TSpotSelection(*this); }
  OSType GetClassID() const override { return kSpotSelectionClassID; }
  // The same direction in the same system and the same extents.
  bool AreEqual(const TSelection* other) const override;
  // The direction carried into the system through the situation's frames; false when the
  // systems differ and the situation has no frames.
  bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const override;

  // The value-list form: the base fields, then the direction as a unit vector, the system,
  // the sizes and whether it is selectable; Read makes one back (registered for its class).
  void WriteToValueList(TValueList* list, long number) const override;
  static TSelection* Read(const TValueList& list, long number);

  const TPolar& GetDirection() const { return fDirection; }
  CoordinateSystemEnum GetSystem() const { return fSystem; }

 private:
  TSpotSelection(const TSpotSelection&) = default;

  TPolar fDirection;
  CoordinateSystemEnum fSystem;
  double fWidth;   // degrees, -1 for none
  double fHeight;  // degrees, -1 for none
};
