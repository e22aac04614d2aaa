#pragma once
// The field pane of a location on a body ('PaPl'): latitude, longitude, elevation, the
// custom name, the nearest-city description, the time zone and daylight saving time. It
// follows the location and rewrites its fields whenever the location changes; every edit goes
// straight into the location (the dialog decides later whether the result is applied). Text
// that does not parse changes nothing, and the field keeps it until the next refresh. Over a
// hovering location six radio buttons say from which side of the orbit the observer looks
// ('r_Bi' ... 'r_Be'; 'r_Ot' for any other side). 'AddL' keeps the place as a new city of the
// body, 'Inte' opens the program's web page about finding places. 'Auto' and 'Manu' choose
// whether the place takes the computer's time zone (an application preference) or the one
// typed in the manual panes 'ManD'; 'Tim2' and 'DST2' only show the zone and daylight saving
// time, and 'Scen' the name of the place's scenery.

#include "foundation/system/LBroadcaster.h"
#include "location_dialog/TLDFields.h"

class TPlanetLocation;

class TLDPlanetFields : public TLDFields, public LBroadcaster {
 public:
  static constexpr OSType class_ID = 'PaPl';
  static constexpr PaneIDT kNearestCity = 'Nice', kCustomName = 'Both', kLatitude = 'Lat1', kLongitude = 'Lon1',
                           kElevation = 'Elev', kHover = 'Hove', kTimeZone = 'Time', kDST = 'DST ', kTimeZonePanes = 'TiZo',
                           kAddCity = 'AddL', kWebPage = 'Inte', kOtherDirection = 'r_Ot';
  // The copies of the zone and the daylight saving time shown beside the other fields, the
  // automatic and manual zone buttons with the manual zone's panes, the scenery's name.
  static constexpr PaneIDT kTimeZoneCopy = 'Tim2', kDSTCopy = 'DST2', kAutomaticZone = 'Auto', kManualZone = 'Manu',
                           kManualZonePanes = 'ManD', kScenery = 'Scen';
  static constexpr SInt16 kAutomaticTitleStrings = 10001, kAutomaticTitleItem = 18;
  static constexpr MessageT msg_AddCancelled = 'AdCa', msg_AddConfirmed = 'AdIt';
  static constexpr ResIDT kAddCityLayout = 2026, kAddFeatureLayout = 2027;

  explicit TLDPlanetFields(LStream* stream);
  ~TLDPlanetFields() override;

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void Location2Views() override;
  // Fills the fields of any view from the location.
  static void Location2ViewsStatic(LView* view, TPlanetLocation* location);

 private:
  TPlanetLocation* PlanetLocation() const;
  static void ShowElevation(LView* view, TPlanetLocation* location);
  void FieldChanged(PaneIDT field);
  void OpenAddCityWindow();
  void AddCity(const TMessage* message);
  // The automatic zone: the preference on, and the computer's zone into the location.
  void TakeComputersTimeZone();
  void EnableManualZone();
};
