#pragma once
// A bare position of the sky in a coordinate system, with an optional wanted field of view
// (degrees, 0 or less for none): what the view locks on when it is centred on a point
// rather than on an object. Its kind is 'Zxxx'; it is not selectable unless made so, and a
// copy never is.

#include "foundation/geometry/TPolar.h"
#include "selection/TSelection.h"

constexpr OSType kSpotSelectionClassID = 'SpSe';

class TSpotSelection : public TSelection {
 public:
  TSpotSelection(const TPolar& direction, CoordinateSystemEnum system, double widthDegrees = -1.0,
                 double heightDegrees = -1.0);

  TSelection* Clone() const override { return new TSpotSelection(*this); }
  OSType GetClassID() const override { return kSpotSelectionClassID; }
  // The same class, direction, system and extents.
  bool AreEqual(const TSelection* other) const override;
  // The direction packed as a key (the extents do not take part).
  UInt32 GetKey(const TSituation* situation) const override;
  bool IsSelectable() const override { return fSelectable != 0; }
  bool CanDisplayHourAngle() const override { return true; }
  ObjectType GetObjectTypeID() const override { return 'Zxxx'; }
  bool HasTextDescription(TSituation*) override { return false; }
  // The position in J2000, through the situation's frames unless that is its own system
  // (false when the situation has none).
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  // The position itself in its own system; other systems through the situation's frames
  // (false when the situation has none).
  bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const override;

  // The value-list form: the base fields, then the direction as a unit vector, the system,
  // the sizes and whether it is selectable; Read makes one back (registered for its class).
  void WriteToValueList(TValueList* list, long number) const override;
  static TSelection* Read(const TValueList& list, long number);
  // The stream form: longitude, latitude, radius, system, width, height, selectable.
  void WriteSelf(LStream* stream) const override;
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);

  // The carried extents in radians when both are set; else the projector's standard
  // field (1 and 1 without a scene). (TSpotSelectionActions.cpp)
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;
  static void GetStandardFieldOfView(TScene* scene, double& width, double& height);
  // Whether the command is one of the sky's switches that the contextual menu of a point of the
  // sky lists, and whether the edition's menu offers it (in whatever window).
  static bool IsSkySwitch(SInt32 command);
  static bool ContextualMenuOffers(SInt32 command);
  // The menu of a bare sky position: its place of date and the situation's display
  // switches (TSelectionContextualMenu.cpp); the object items of the base are not offered.
  void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                            unsigned char flag) override;

  const TPolar& GetDirection() const { return fPosition; }
  CoordinateSystemEnum GetSystem() const { return fCoordinateSystem; }
  double GetWidthDegrees() const { return fWidthDegrees; }
  double GetHeightDegrees() const { return fHeightDegrees; }
  void SetSelectable(bool selectable) { fSelectable = selectable ? 1 : 0; }

 protected:
  TSpotSelection(const TSpotSelection& other);

 private:

  TPolar fPosition;
  CoordinateSystemEnum fCoordinateSystem;
  UInt8 fSelectable = 0;
  double fWidthDegrees;   // 0 or less for none
  double fHeightDegrees;  // 0 or less for none
};
