#pragma once
// The observer in a spaceship: a point in space that the user flies. Keys or a joystick
// turn it about its three axes with momentum, throttle keys change its speed, and it moves
// along its line of sight as time passes: by simulated time while time flows, by wall-clock
// time while time stands still.
//
// Local frame (the rows of fJ2000ToAltAz): x is the line of sight, z the ship's up
// direction. Speeds are in AU per hour. Key codes are Macintosh virtual key codes; the
// services map them to the keyboard at hand.
//
// The stream and value-list forms are those of the point in space, so a spaceship written
// to a value list is read back as a point in space at the same place and orientation.

#include <array>
#include <memory>

#include "foundation/files/LFile.h"
#include "location/TStationaryLocation.h"

class TDashboardPainter;
class TDashboardTexture;
class TLocationJoystick;

// The line of sight of a spaceship in its local frame.
inline constexpr TCartesian kSpaceShipViewDirection{1.0, 0.0, 0.0};

// The speed limits, AU per hour: 10 km/h (below it the ship stops) and the largest speed.
constexpr double kSpaceShipMinSpeed = 6.68458712405579e-08;
constexpr double kSpaceShipMaxSpeed = 1.1383152281451538e16;
// The momentum limit of each axis, in turning steps per tick.
constexpr SInt32 kSpaceShipMaxTurnCount = 30;
// Keys are handled at most once in this many seconds.
constexpr double kSpaceShipKeyTick = 0.025;

class TSpaceShipLocation : public TStationaryLocation {
 public:
  static constexpr OSType kClassID = 'SpLo';
  enum ThrottleState : UInt8 { kIdle = 0, kAccelerating = 1, kBraking = 2 };

  TSpaceShipLocation();
  explicit TSpaceShipLocation(LStream* stream);
  TSpaceShipLocation(TSpaceShipLocation& other);
  ~TSpaceShipLocation() override;

  OSType GetClassID() const override;
  bool ReadFromValueList(TValueList* list) override;
  TLocation* Clone() override;
  // True when the list names no kind or the spaceship kind.
  bool CanUpdateFromValueList(TValueList* list) override;
  void GetLocationName(LStr255& out, unsigned char flag) override;
  void ListenToMessage(const TMessage* message) override;
  // The base's, then both clocks are anchored to the situation's date and the wall clock.
  void SetSituation(TSituation* situation) override;
  // The ship turns only by keys and joystick, never toward a goal.
  void RecalculateMatrices() override;
  SInt16 GetEditingID() override;
  void Init() override;

  // The default keys and axes, then those of the key file of the data folder.
  static void SetupKeys();
  // Once a frame: handles the keys while the application is active and this ship is the
  // location of the active scene's situation.
  void Update();
  // One key tick (at most one per 0.025 s of wall-clock time).
  void HandleTheKeys();
  // Moves along the line of sight by the time passed since the last move; broadcasts 9600.
  void UpdatePosition();
  // The heads-up dashboard over the sky: frame, Sun scales, distance and speed, the legend,
  // the target and the gauges. The point ends at the last text line right of the frame.
  void DrawDashboard(TLocationScene* scene, QDPoint& point) override;
  // The display keys: H the situation's dashboard switch, S the legend, the backquote the
  // joystick's axes. False for any other key.
  bool HandleDashboardKey(char key);
  bool IsShowingJoystickAxes() const { return fShowJoystickAxes != 0; }

  double GetSpeed() const { return fSpeed; }  // AU per hour
  // The planets' enlargement of a small Moon as it was when the ship took off (1 on, 0 off,
  // -1 not kept), given back when the ship lands.
  void KeepMoonEnlargement(int on) { fKeptMoonEnlargement = SInt8(on); }
  int GetKeptMoonEnlargement() const { return fKeptMoonEnlargement; }
  void SetSpeed(double auPerHour) { fSpeed = auPerHour; }
  double GetThrottleRamp() const { return fThrottleRamp; }
  UInt8 GetThrottleState() const { return fThrottleState; }
  SInt32 GetYawCount() const { return fYawCount; }
  SInt32 GetPitchCount() const { return fPitchCount; }
  SInt32 GetRollCount() const { return fRollCount; }
  const LStr255& GetLegendText(int index) const { return fLegendTexts[static_cast<std::size_t>(index)]; }

  // Keys (0xFFFF: no key), joystick axes and senses, the dead zone and the turning steps
  // (radians after SetupKeys).
  static UInt16 sRollLeftKey, sRollRightKey, sStickForwardKey, sStickBackKey, sStickLeftKey, sStickRightKey;
  static UInt16 sSlowerKey, sFasterKey;
  static UInt16 sAltUp, sAltDown, sAltLeft, sAltRight, sAltRollLeft, sAltRollRight;
  static UInt16 sJoystickYawAxis, sJoystickPitchAxis, sJoystickRollAxis, sJoystickThrottleAxis;
  static SInt16 sJoystickYawSense, sJoystickPitchSense, sJoystickRollSense, sJoystickThrottleSense;
  static double sJoystickNeutralPercent;
  static double sYawIncrement, sPitchIncrement, sRollIncrement;
  static UInt8 sShowLegend;

 private:
  // One axis of turning for one tick; up wins over down.
  void TurnAxis(bool up, bool down, TMatrix& turn, SInt32& count, const TMatrix& upStep, const TMatrix& downStep);
  void MakeStepMatrices();
  double JoystickValue(UInt16 axis, SInt16 sense);

  // A gauge picture: its image file (in the data folder's interface folder) and the picture
  // the sky view makes of it the first time it is drawn.
  struct GaugePicture {
    LFile fFile;
    std::unique_ptr<TDashboardTexture> fTexture;
  };
  // The picture loaded, made and loaded on first use; null when it cannot be loaded.
  static TDashboardTexture* LoadedGauge(TDashboardPainter& painter, GaugePicture& picture);
  // The two gauge bands under the frame (its left, bottom and right).
  void DrawGauges(TDashboardPainter& painter, SInt16 L, SInt16 B, SInt16 R);

  double fSpeed = 0.0;         // AU per hour, >= 0
  SInt8 fKeptMoonEnlargement = -1;
  double fThrottleRamp = 0.0;  // 0..100
  UInt8 fThrottleState = kIdle;
  std::unique_ptr<TLocationJoystick> fJoystick;
  double fLastJulianDate = 0.0;  // situation's date at the last move
  double fLastWallDays = 0.0;    // wall clock (days) at the last move
  double fLastKeyTime = 0.0;     // wall-clock seconds of the last handled tick
  TMatrix fYawTurn, fPitchTurn, fRollTurn;
  TMatrix fYawLeftStep, fYawRightStep;
  TMatrix fPitchForwardStep, fPitchBackStep;
  TMatrix fRollRightStep, fRollLeftStep;
  SInt32 fYawCount = 0;
  SInt32 fPitchCount = 0;
  SInt32 fRollCount = 0;
  std::array<LStr255, 12> fLegendTexts;
  UInt8 fShowJoystickAxes = 0;
  GaugePicture fSpeedFillTexture;  // the speed gauge's fill
  GaugePicture fGaugeTexture;      // the band behind both gauges
  GaugePicture fSlowerTexture;     // the throttle gauge's fill while braking or idle
  GaugePicture fFasterTexture;     // the throttle gauge's fill while accelerating
};
