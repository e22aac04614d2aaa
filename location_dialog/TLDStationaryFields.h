#pragma once
// The field pane of a fixed point in space ('PaFi'): the observer's heliocentric position in
// the ecliptic frame of date, as Cartesian components ('xxxx', 'yyyy', 'zzzz') and as the
// distance from the Sun ('Radi') with ecliptic latitude ('Thet') and longitude ('Phi ').
// Plain numbers typed are AU. Editing one form moves the point and rewrites the other form;
// a distance of 0 or less puts the point 0.1 mm from the Sun's centre. Text that does not
// parse changes nothing and stays as typed.

#include "location_dialog/TLDFields.h"

class TLocation;

class TLDStationaryFields : public TLDFields {
 public:
  static constexpr OSType class_ID = 'PaFi';
  static constexpr PaneIDT kX = 'xxxx', kY = 'yyyy', kZ = 'zzzz', kRadius = 'Radi', kLatitude = 'Thet',
                           kLongitude = 'Phi ';

  explicit TLDStationaryFields(LStream* stream);
  ~TLDStationaryFields() override;

  void FinishCreateSelf() override;
  // Only the fields' own edits: the fields are filled again by these and by SetLocation.
  void ListenToMessage(const TMessage* message) override;

  void Location2Views() override;
  void Location2CartesianViews(TLocation* location);
  void Location2SphericalViews(TLocation* location);

 private:
  void FieldChanged(PaneIDT field);
};
