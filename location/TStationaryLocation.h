#pragma once
// The observer at a fixed point in space: the heliocentric position is set directly, the
// orientation is a free rotation (J2000 equatorial to the local frame) that turns smoothly
// toward a goal orientation, and nothing moves the point unless told to. A second point,
// the rotation centre, gives elevation (distance from the centre) and surface location
// (direction from the centre) a meaning; a point more than 1000 AU from its centre circles
// the centre's J2000 polar axis once a day of simulated time. Base of the spaceship.
//
// Stream form after the base's (big-endian doubles): the position in AU (J2000 ecliptic for
// versions 21 to 30, J2000 equatorial otherwise); from version 21 an obsolete byte and the
// nine elements of the orientation, row by row; from version 31 the rotation centre.

#include "foundation/system/TTimer.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"

class TDashboardPainter;

// The view direction of a point in space in its local frame.
inline constexpr TCartesian kStationaryViewDirection{0.0, 0.0, -1.0};

// The dashboard's font (its face is drawn by the rendering layer).
struct TLocationFontFace {
  LStr255 fName;
  SInt16 fSize = 12;
};

class TStationaryLocation : public TLocation {
 public:
  static constexpr OSType kClassID = 'StLo';

  TStationaryLocation();
  // Reads the stream form of the version being read; ends invalid.
  explicit TStationaryLocation(LStream* stream);
  // Validates the source and takes its current orientation as both current and goal.
  TStationaryLocation(TStationaryLocation& other);
  ~TStationaryLocation() override;

  OSType GetClassID() const override;
  bool ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void RefreshFromStream(LStream* stream) override;
  void WriteSelf(LStream* stream, long version) override;
  TLocation* Clone() override;
  // True when the list names no kind or the stationary kind.
  bool CanUpdateFromValueList(TValueList* list) override;
  bool CompareLocationTo(TLocation* other) const override;
  bool CompareLocationOnly(TLocation* other) const override;
  TSelection* MakeSelection() override;
  void GetCoordinateToGazeMatrix(TLocationProjector* projector, TMatrix& out) override;
  // The unit vector from the rotation centre to the position.
  void GetSurfaceLocation(TCartesian& out) const override;
  // The same distance from the centre along the direction; broadcasts 9600.
  void SetSurfaceLocation(const TCartesian& direction) override;
  void GetRotationCentre(TCartesian& out, CoordinateSystemEnum& system) override;
  void GetDescriptor(LStr255& out) override;
  // The name template filled with the heliocentric ecliptic distance and direction.
  void GetLocationName(LStr255& out, unsigned char flag) override;
  bool NeedClosestSelections(TLocationScene* scene, QDRect& dashboard, QDRect& view) override;
  void InternalCalculateHelioEquatorial(TCartesian& out) override;
  // Distance from the centre in metres (constrained); broadcasts 9602.
  void SetElevation(double metres, unsigned char flag) override;
  double GetMinElevation() const override;
  double GetElevation() const override;
  void ConstrainElevation(double& metres) override;
  void DisplayInfo(TLocationInfoLayer* layer, TLocationInfoAtoms* atoms) override;
  // One step of turning toward the goal orientation.
  void RecalculateMatrices() override;
  SInt16 GetEditingID() override;
  virtual void Init();
  // The centre (AU) given in any coordinate system; marks invalid, broadcasts nothing.
  virtual void SetRotationCentre(CoordinateSystemEnum system, const TCartesian& centre);

  // The position (AU) given in any coordinate system; broadcasts 9600.
  void SetHelio(CoordinateSystemEnum system, const TCartesian& position);
  // Turns at once: both the current and the goal orientation.
  void SetRotationMatrix(const TMatrix& matrix);
  // The orientation then turns toward it at each recalculation.
  void SetGoalRotationMatrix(const TMatrix& matrix);
  const TMatrix& GetGoalRotationMatrix() const { return fGoalJ2000ToAltAz; }
  // Rolls the view by the angle (radians) about the view direction; broadcasts 9600.
  void RollLocationMatrix(double angle);
  // Between J2000 equatorial and J2000 ecliptic: to equatorial with toEcliptic clear.
  static void ConvertEclipticHelio(TCartesian& v, unsigned char toEcliptic);
  void ReadSelfFromStream(LStream* stream);
  // The dashboard frame (240 x 200 pixels in the middle of the view); returns its centre.
  QDPoint GetHUDRect(TLocationScene* scene, QDRect& out);
  // The dashboard's pitch scale: four pixels a degree, the angle (radians) at the middle of
  // the height, labels every 10 degrees (none beyond +-90) right-aligned left of the ticks.
  static void VerticalScale(TDashboardPainter& painter, double angle, SInt16 top, SInt16 left, SInt16 height);
  // Its heading scale: three pixels a degree, the angle (radians) at the middle of the
  // width, labels every 20 degrees in 0..359 along the row below the top.
  static void HorizontalScale(TDashboardPainter& painter, double angle, SInt16 top, SInt16 left, SInt16 width);

  const TCartesian& GetHelio() const { return fHelioJ2000; }
  const TCartesian& GetRotationCentreJ2000() const { return fRotationCentre; }
  void SetTurnsDaily(bool turns) { fTurnsDaily = turns ? 1 : 0; }

 protected:
  // The position in the heliocentric ecliptic of the situation's date (J2000 equatorial
  // without a situation), validated first.
  void GetHelioEclipticOfDate(TCartesian& out);
  void ConvertToJ2000(CoordinateSystemEnum system, TCartesian& v) const;

  UInt8 fTurnsDaily = 1;
  UInt8 fHasTurnDate = 0;
  double fTurnDate = 0.0;  // Julian date of the last daily-turn step
  TMatrix fGoalJ2000ToAltAz;
  TLocationTimer fTurnTimer;
  TCartesian fRotationCentre;  // AU, J2000 equatorial
  RGBColor fHUDColour{25600, 25600, 25600};
  TLocationFontFace fHUDFont;
  UInt8 fWantsClosestSelections = 0;
};
