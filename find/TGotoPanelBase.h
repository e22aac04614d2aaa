#pragma once
// TGotoPanelBase: one panel of the go-to dialog ('Panl'): two text fields holding a sky
// position in one coordinate system, a longitude-like angle and a latitude-like one. Inside
// the panel positions are unit vectors in the sky view's mathematical convention (longitude
// counter-clockwise); the fields show what a person reads. The base shows degrees in both
// fields; TEquatorialPanel shows right ascension and declination, TLocalPanel azimuth and
// altitude. In systems 4 and 5 (equatorial J2000 and of date) a plain number typed as the
// longitude is read in hours, elsewhere in degrees.
//
// From a layout: the view's data, then the latitude field's pane id, the longitude field's
// pane id and the coordinate system (32 bits each). The window's 'Anti' button turns the
// position into the opposite point of the sky.

#include "foundation/system/LListener.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "render/LView.h"

class TCartesian;
class LStr255;
class TPolar;

class TGotoPanelBase : public LView, public LListener {
 public:
  static constexpr OSType class_ID = 'PaGo';
  static constexpr PaneIDT kPanelPane = 'Panl';
  static constexpr MessageT msg_Antipode = 'Anti';
  // The alert texts of unreadable fields (string list 10265).
  static constexpr SInt16 kAlertStrings = 10265;

  explicit TGotoPanelBase(LStream* stream);
  ~TGotoPanelBase() override;

  // Reads the two fields into a unit vector of the panel's system (mathematical convention)
  // and gives that system; true only when both fields were there and read. An empty field
  // gives longitude 0, latitude 0; a field that cannot be read shows one alert (the
  // longitude's first).
  bool GetPosition(TCartesian& outPosition, CoordinateSystemEnum& outSystem);
  // Converts the vector from its system into the panel's (through the active sky view's
  // frames) and writes both fields; nothing without an active sky view.
  virtual void SetPosition(const TCartesian& position, CoordinateSystemEnum system);
  void ListenToMessage(const TMessage* message) override;
  // Between what the fields show and the mathematical longitude: nothing here.
  virtual void ConvertRealWorldToMathematical(TPolar& position);
  virtual void ConvertMathematical2RealWorldAzimuth(TPolar& position);

  CoordinateSystemEnum GetCoordinateSystem() const { return fCoordinateSystem; }
  PaneIDT GetLongitudeFieldID() const { return fLongitudeFieldID; }
  PaneIDT GetLatitudeFieldID() const { return fLatitudeFieldID; }

 protected:
  void FinishCreateSelf() override;
  // The two texts of a position already in the panel's convention (radians).
  virtual void FormatLongitude(double longitude, LStr255& out) const;
  virtual void FormatLatitude(double latitude, LStr255& out) const;

  CoordinateSystemEnum fCoordinateSystem = kJ2000Coordinates;
  PaneIDT fLongitudeFieldID = 0;
  PaneIDT fLatitudeFieldID = 0;
};
