/*
 * Turns key and joystick input into the ship's orientation and speed, and passing time into
 * movement. Update leads to HandleTheKeys, which changes fJ2000ToAltAz through TurnAxis and sets
 * fSpeed; a date message leads to UpdatePosition, which moves fHelioJ2000 along the first row of
 * that matrix. Two clock anchors, one simulated and one wall-clock, mark where the last move ended
 * and must be renewed whenever their clock comes into use. The key, axis and step settings are
 * static, so the ships share them, and Init reloads them for each ship before building its step
 * matrices.
 */
#include "location/TSpaceShipLocation.h"

#include <cmath>

#include "bodies/PlanetFolders.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TDashboardTexture.h"
#include "location/TLocationMessage.h"
#include "platform/LException.h"
#include "time/TFlowingTime.h"

namespace {

constexpr UInt16 kNoKey = 0xFFFF;
constexpr double kRadiansPerHundredthDegree = 0.00017453292519943296;
// Roll alone has this margin; yaw and pitch react to any joystick value other than 0.
constexpr double kRollDeadZone = 0.2;

LStr255 FileKey(short index) { return GetLocationListItem(kSpaceShipFileStrings, index); }

}  // namespace

UInt16 TSpaceShipLocation::sRollLeftKey = kNoKey;
UInt16 TSpaceShipLocation::sRollRightKey = kNoKey;
UInt16 TSpaceShipLocation::sStickForwardKey = kNoKey;
UInt16 TSpaceShipLocation::sStickBackKey = kNoKey;
UInt16 TSpaceShipLocation::sStickLeftKey = kNoKey;
UInt16 TSpaceShipLocation::sStickRightKey = kNoKey;
UInt16 TSpaceShipLocation::sSlowerKey = kNoKey;
UInt16 TSpaceShipLocation::sFasterKey = kNoKey;
UInt16 TSpaceShipLocation::sAltUp = kNoKey;
UInt16 TSpaceShipLocation::sAltDown = kNoKey;
UInt16 TSpaceShipLocation::sAltLeft = kNoKey;
UInt16 TSpaceShipLocation::sAltRight = kNoKey;
UInt16 TSpaceShipLocation::sAltRollLeft = kNoKey;
UInt16 TSpaceShipLocation::sAltRollRight = kNoKey;
UInt16 TSpaceShipLocation::sJoystickYawAxis = 0;
UInt16 TSpaceShipLocation::sJoystickPitchAxis = 0;
UInt16 TSpaceShipLocation::sJoystickRollAxis = 0;
UInt16 TSpaceShipLocation::sJoystickThrottleAxis = 0;
SInt16 TSpaceShipLocation::sJoystickYawSense = 1;
SInt16 TSpaceShipLocation::sJoystickPitchSense = 1;
SInt16 TSpaceShipLocation::sJoystickRollSense = 1;
SInt16 TSpaceShipLocation::sJoystickThrottleSense = 1;
double TSpaceShipLocation::sJoystickNeutralPercent = 0.0;
// These three are in hundredths of a degree here and become radians once SetupKeys has run.
double TSpaceShipLocation::sYawIncrement = 10.0;
double TSpaceShipLocation::sPitchIncrement = 10.0;
double TSpaceShipLocation::sRollIncrement = 6.0;
UInt8 TSpaceShipLocation::sShowLegend = 1;

TSpaceShipLocation::TSpaceShipLocation() { TSpaceShipLocation::Init(); }

TSpaceShipLocation::TSpaceShipLocation(LStream* stream) : TStationaryLocation(stream) { TSpaceShipLocation::Init(); }

// Init runs first because it clears the speed, turns and counts copied after it. Each turn matrix
// travels with its count, since TurnAxis relies on the two agreeing. The throttle ramp, clocks and
// joystick are the new ship's own.
TSpaceShipLocation::TSpaceShipLocation(TSpaceShipLocation& other) : TStationaryLocation(other) {
  TSpaceShipLocation::Init();
  fSpeed = other.fSpeed;
  fKeptMoonEnlargement = other.fKeptMoonEnlargement;
  fYawTurn = other.fYawTurn;
  fPitchTurn = other.fPitchTurn;
  fRollTurn = other.fRollTurn;
  fYawCount = other.fYawCount;
  fPitchCount = other.fPitchCount;
  fRollCount = other.fRollCount;
  fHUDColour = other.fHUDColour;
}

TSpaceShipLocation::~TSpaceShipLocation() = default;

void TSpaceShipLocation::Init() {
  TStationaryLocation::Init();
  fLocationKind = kSpaceShipLocationKind;
  fWantsClosestSelections = 1;
  fSpeed = 0.0;
  fThrottleRamp = 0.0;
  fThrottleState = kIdle;
  // Without these anchors the first move would count from day 0. A ship that has no situation yet
  // gets them in SetSituation.
  if (TLocationSituation* situation = GetLocationSituation()) {
    fLastJulianDate = situation->GetTime()->GetJulianDate();
    fLastWallDays = TLocationServices::Get().WallSeconds() / kSecondsPerDay;
    // The base's version is named explicitly because this class's own override does nothing.
    TStationaryLocation::RecalculateMatrices();
  }
  fYawTurn = TMatrix();
  fPitchTurn = TMatrix();
  fRollTurn = TMatrix();
  fYawCount = fPitchCount = fRollCount = 0;
  fLastKeyTime = 0.0;
  fShowJoystickAxes = 0;
  // The gauge pictures' files, in the order of string list 10142 items 1 to 4; the pictures
  // themselves are made and read when the dashboard is first drawn.
  LFile folder;
  const bool hasFolder = GetProgramFolder(kDataFolder, GetLocationListItem(kSpaceShipFolderStrings, 1), folder);
  GaugePicture* const pictures[] = {&fSpeedFillTexture, &fGaugeTexture, &fSlowerTexture, &fFasterTexture};
  for (std::size_t k = 0; k < std::size(pictures); ++k) {
    pictures[k]->fTexture.reset();
    pictures[k]->fFile = LFile();
    // When the folder is missing, the picture keeps the empty file set above.
    if (hasFolder) GetFileInFolder(folder, FileKey(short(k + 1)), pictures[k]->fFile);
  }
  // This must come before the joystick's Init, which takes the neutral percentage, and before
  // MakeStepMatrices, which needs the increments in radians.
  SetupKeys();
  fJoystick = TLocationServices::Get().NewJoystick();
  if (fJoystick) fJoystick->Init(sJoystickNeutralPercent);
  MakeStepMatrices();
  // Legend text 0 is item 23; texts 1 to 11 follow in order as items 11 to 21.
  constexpr short kLegendItems[12] = {23, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  for (std::size_t k = 0; k < fLegendTexts.size(); ++k) {
    fLegendTexts[k] = GetLocationListItem(kLocationNameStrings, kLegendItems[k]);
  }
}

// Each pair has the same angle with opposite signs, so one step undoes the other. TurnAxis depends
// on this to unwind a turn.
void TSpaceShipLocation::MakeStepMatrices() {
  fYawLeftStep = TMatrix(sYawIncrement, TMatrix::kZAxis);
  fYawRightStep = TMatrix(-sYawIncrement, TMatrix::kZAxis);
  fPitchForwardStep = TMatrix(-sPitchIncrement, TMatrix::kYAxis);
  fPitchBackStep = TMatrix(sPitchIncrement, TMatrix::kYAxis);
  fRollRightStep = TMatrix(sRollIncrement, TMatrix::kXAxis);
  fRollLeftStep = TMatrix(-sRollIncrement, TMatrix::kXAxis);
}

// Defaults are written on every call, so an entry missing from the key file falls back to them and
// not to an earlier file's value. The sAlt keys are not read from the file and stay fixed.
void TSpaceShipLocation::SetupKeys() {
  sRollLeftKey = 89;      // keypad 7
  sRollRightKey = 92;     // keypad 9
  sStickForwardKey = 91;  // keypad 8
  sStickBackKey = 84;     // keypad 2
  sStickLeftKey = 86;     // keypad 4
  sStickRightKey = 88;    // keypad 6
  sSlowerKey = 6;         // Z
  sFasterKey = 0;         // A
  sAltUp = 126;           // arrows
  sAltDown = 125;
  sAltLeft = 123;
  sAltRight = 124;
  sAltRollLeft = 12;  // Q
  sAltRollRight = 13;  // W
  sJoystickYawAxis = 1;
  sJoystickPitchAxis = 2;
  sJoystickRollAxis = 4;
  sJoystickThrottleAxis = 3;
  sJoystickYawSense = sJoystickPitchSense = sJoystickRollSense = sJoystickThrottleSense = 1;
  sJoystickNeutralPercent = 0.0;
  // The increments must be set afresh here, because the conversion at the end would otherwise
  // shrink values already in radians.
  sYawIncrement = 10.0;  // hundredths of a degree
  sPitchIncrement = 10.0;
  sRollIncrement = 6.0;

  LFile folder;
  LFile file;
  if (GetProgramFolder(kDataFolder, GetLocationListItem(kSpaceShipFolderStrings, 1), folder) &&
      GetFileInFolder(folder, FileKey(5), file)) {
    TValueList* keys = nullptr;
    try {
      keys = TValueList::File2ValueList(file, 1);
    } catch (const LException&) {
      keys = nullptr;  // an unreadable key file leaves the defaults
    }
    if (keys) {
      // A missing entry leaves the default untouched.
      auto key = [keys](short index, UInt16& out) {
        UInt16 value;
        if (keys->GetUInt16(FileKey(index), value)) out = value;
      };
      key(7, sRollLeftKey);
      key(8, sRollRightKey);
      key(9, sStickForwardKey);
      key(10, sStickBackKey);
      key(11, sStickLeftKey);
      key(12, sStickRightKey);
      key(13, sSlowerKey);
      key(14, sFasterKey);
      // The axis number is the last character of the text, read as a digit: a text ending in 4
      // gives axis 4. Strings count from 1, so the index Length() is the last character.
      auto axis = [keys](short index, UInt16& out) {
        LStr255 text;
        if (keys->Get(FileKey(index), text) && text.Length() > 0) {
          out = static_cast<UInt16>(text[text.Length()] - '0');
        }
      };
      axis(15, sJoystickYawAxis);
      axis(16, sJoystickPitchAxis);
      axis(17, sJoystickRollAxis);
      axis(18, sJoystickThrottleAxis);
      // The word "reverse" in any case gives -1 and any other text 1; a missing entry keeps the
      // default.
      auto sense = [keys](short index, SInt16& out) {
        LStr255 text;
        if (keys->Get(FileKey(index), text)) {
          text.ToLowercaseFasterANSIonly();
          out = text == LStr255("reverse") ? -1 : 1;
        }
      };
      sense(19, sJoystickYawSense);
      sense(20, sJoystickPitchSense);
      sense(21, sJoystickRollSense);
      sense(22, sJoystickThrottleSense);
      // Infinite or NaN values are refused, as they would spoil the step matrices and through them
      // the orientation.
      auto number = [keys](short index, double& out) {
        double value;
        if (keys->GetDouble(FileKey(index), value) && std::isfinite(value)) out = value;
      };
      number(23, sJoystickNeutralPercent);
      number(24, sYawIncrement);
      number(25, sPitchIncrement);
      number(26, sRollIncrement);
      delete keys;
    }
  }
  // The default 10 becomes 0.1 degree, about 0.001745 radians, and the roll's 6 becomes 0.06
  // degree.
  sYawIncrement *= kRadiansPerHundredthDegree;
  sPitchIncrement *= kRadiansPerHundredthDegree;
  sRollIncrement *= kRadiansPerHundredthDegree;
}

OSType TSpaceShipLocation::GetClassID() const { return kClassID; }

TLocation* TSpaceShipLocation::Clone() { return new TSpaceShipLocation(*this); }

bool TSpaceShipLocation::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  return TStationaryLocation::ReadFromValueList(list);
}

bool TSpaceShipLocation::CanUpdateFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  LStr255 kind;
  if (!list->Get(GetLocationListItem(kLocationKeyStrings, kKeyLocationKind), kind)) return true;
  return kind == GetLocationListItem(kLocationKeyStrings, kKindSpaceShip);
}

void TSpaceShipLocation::GetLocationName(LStr255& out, unsigned char) {
  out = GetLocationListItem(kLocationNameStrings, 9);
}

// Being empty, this keeps a recalculation from overwriting the orientation that the turns have
// built up.
void TSpaceShipLocation::RecalculateMatrices() {}

SInt16 TSpaceShipLocation::GetEditingID() { return 2033; }

void TSpaceShipLocation::SetSituation(TSituation* situation) {
  TStationaryLocation::SetSituation(situation);
  // Both anchors restart here so that time passed before the ship joined this situation is not
  // counted as flight.
  if (TLocationSituation* now = GetLocationSituation()) {
    fLastJulianDate = now->GetTime()->GetJulianDate();
    fLastWallDays = TLocationServices::Get().WallSeconds() / kSecondsPerDay;
  }
}

void TSpaceShipLocation::ListenToMessage(const TMessage* message) {
  switch (message->GetMessage()) {
    case msg_DateWasSet:
      // While time flows, a date set by hand also moves the ship by the whole jump, backwards for
      // an earlier date.
      UpdatePosition();
      break;
    case msg_FlowStateChanged:
      if (TLocationSituation* situation = GetLocationSituation()) {
        // The anchor of the clock now coming into use is renewed. If time flowed for an hour and
        // then stopped, an old wall-clock anchor would add that hour to the next move.
        if (situation->GetTime()->GetFlowState() == kFlowStopped) {
          fLastWallDays = TLocationServices::Get().WallSeconds() / kSecondsPerDay;
        } else {
          fLastJulianDate = situation->GetTime()->GetJulianDate();
        }
      }
      break;
    default:
      break;
  }
  TStationaryLocation::ListenToMessage(message);
}

void TSpaceShipLocation::Update() {
  TLocationServices& services = TLocationServices::Get();
  if (!services.IsApplicationOnDuty()) return;
  TLocationScene* active = services.GetActiveScene();
  if (active == nullptr) return;
  TLocationSituation* activeSituation = TLocationSituation::From(active->GetSituation());
  // A ship that is not the active scene's location must not react to keys meant for another.
  if (activeSituation == nullptr || activeSituation->GetLocation() != this) return;
  TLocationSituation* own = GetLocationSituation();
  if (own == nullptr || own->GetScene() == nullptr) return;
  HandleTheKeys();
}

double TSpaceShipLocation::JoystickValue(UInt16 axis, SInt16 sense) {
  // A missing joystick reads as centred, so the callers need no test of their own.
  if (!fJoystick || !fJoystick->IsFound()) return 0.0;
  return fJoystick->GetAxisPosition(axis) * sense;
}

// The count is the number of steps held in turn, which is applied to the orientation once per
// tick. Holding a key adds a step each tick up to the limit, and letting go removes one each tick,
// which gives the momentum. Three ticks held and then released apply 1, 2, 3, 2 and 1 steps, 9 in
// all, or 0.9 degree at the default yaw step. Pressing the opposite way first runs the count down
// through 0.
void TSpaceShipLocation::TurnAxis(bool up, bool down, TMatrix& turn, SInt32& count, const TMatrix& upStep,
                                  const TMatrix& downStep) {
  if (up) {
    if (count < kSpaceShipMaxTurnCount) {
      turn = turn * upStep;
      ++count;
    }
  } else if (down) {
    if (count > -kSpaceShipMaxTurnCount) {
      turn = turn * downStep;
      --count;
    }
  } else if (count > 0) {
    turn = turn * downStep;
    --count;
  } else if (count < 0) {
    turn = turn * upStep;
    ++count;
  } else {
    // At rest the matrix is replaced by a fresh one, which drops the rounding errors left by the
    // repeated products.
    turn = TMatrix();
  }
  if (count != 0) {
    // The turn multiplies from the left because the rows of the matrix are the ship's axes, so it
    // turns about those and not about the sky's.
    fJ2000ToAltAz = turn * fJ2000ToAltAz;
    BroadcastMessage(TMessage(msg_LocationMoved));
  }
}

void TSpaceShipLocation::HandleTheKeys() {
  TLocationServices& services = TLocationServices::Get();
  const double now = services.WallSeconds();
  // Missed ticks are not made up: a long frame still gives one step, so turning and throttle slow
  // down when frames are longer than the tick.
  if (now - fLastKeyTime < kSpaceShipKeyTick) return;
  auto down = [&services](UInt16 key) { return key != kNoKey && services.IsKeyDown(key); };

  const double yaw = JoystickValue(sJoystickYawAxis, sJoystickYawSense);
  TurnAxis(down(sStickLeftKey) || down(sAltLeft) || yaw < 0.0, down(sStickRightKey) || down(sAltRight) || yaw > 0.0,
           fYawTurn, fYawCount, fYawLeftStep, fYawRightStep);
  const double pitch = JoystickValue(sJoystickPitchAxis, sJoystickPitchSense);
  TurnAxis(down(sStickForwardKey) || down(sAltUp) || pitch < 0.0, down(sStickBackKey) || down(sAltDown) || pitch > 0.0,
           fPitchTurn, fPitchCount, fPitchForwardStep, fPitchBackStep);
  const double roll = JoystickValue(sJoystickRollAxis, sJoystickRollSense);
  // Here the first direction is right, so a positive roll count means right, whereas a positive
  // yaw count means left.
  TurnAxis(down(sRollRightKey) || down(sAltRollRight) || roll > kRollDeadZone,
           down(sRollLeftKey) || down(sAltRollLeft) || roll < -kRollDeadZone, fRollTurn, fRollCount, fRollRightStep,
           fRollLeftStep);

  const double throttle = JoystickValue(sJoystickThrottleAxis, sJoystickThrottleSense);
  const bool braking = down(sSlowerKey) || throttle > 0.0;
  const bool accelerating = down(sFasterKey) || throttle < 0.0;
  bool reachedMaximum = false;
  if (braking) {
    fThrottleState = kBraking;
    fThrottleRamp += 1.0;
    // The ramp lifts f from about 0.05 to 0.075 as the key is held, so a tick of braking keeps
    // about 90 down to 85 percent of the speed.
    const double f = fThrottleRamp * 0.00025 + 0.05;
    if (fSpeed != 0.0) {
      fSpeed *= 1.0 - 2.0 * f;
      // Multiplying alone would only approach 0, so below the smallest speed the ship is stopped
      // outright.
      if (fSpeed < kSpaceShipMinSpeed) fSpeed = 0.0;
    }
  }
  // This is not an else: with both keys down both changes apply, the state ends as accelerating,
  // and the speed still falls, to about 0.945 of itself on a first tick.
  if (accelerating) {
    fThrottleState = kAccelerating;
    fThrottleRamp += 1.0;
    const double f = fThrottleRamp * 0.00025 + 0.05;
    // A ship at rest needs this starting value, since 0 multiplied by any factor stays 0. The
    // first tick then gives about 1.05 times the smallest speed.
    if (fSpeed <= kSpaceShipMinSpeed) fSpeed = kSpaceShipMinSpeed;
    fSpeed *= 1.0 + f;
    if (fSpeed > kSpaceShipMaxSpeed) {
      fSpeed = kSpaceShipMaxSpeed;
      reachedMaximum = true;
    }
  }
  // Idling leaves the speed alone and lets the ramp fall, so a full ramp is gone after 50 ticks
  // while the ship moves.
  if (!braking && !accelerating) {
    fThrottleState = kIdle;
    fThrottleRamp -= 2.0;
  }
  // At a standstill the ramp drains even while the brake is held, by a net 1 per tick.
  if (!reachedMaximum && fSpeed == 0.0) fThrottleRamp -= 2.0;
  ConstrainDouble_tToRange(fThrottleRamp, 0.0, 100.0);
  fLastKeyTime = now;
}

void TSpaceShipLocation::UpdatePosition() {
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr) return;
  TFlowingTime* time = situation->GetTime();
  double hours;
  // Only the anchor of the clock being read is moved on; ListenToMessage renews the other when the
  // flow state changes.
  if (time->GetFlowState() == kFlowStopped) {
    const double now = TLocationServices::Get().WallSeconds() / kSecondsPerDay;
    hours = (now - fLastWallDays) * 24.0;
    fLastWallDays = now;
  } else {
    const double date = time->GetJulianDate();
    hours = (date - fLastJulianDate) * 24.0;
    fLastJulianDate = date;
  }
  TCartesian lineOfSight(fJ2000ToAltAz.m00, fJ2000ToAltAz.m01, fJ2000ToAltAz.m02);
  // Half an hour at 2 AU per hour gives 1 AU. The distance is negative when the simulated date has
  // gone back.
  const double distance = hours * fSpeed;
  if (distance != 0.0) {
    // The length is set from the absolute distance and the direction is then reversed if needed,
    // so the ship backs along its line of sight.
    lineOfSight.SetLength(std::fabs(distance));
    if (distance < 0.0) lineOfSight.MultByFactor(-1.0);
    fHelioJ2000 = fHelioJ2000 + lineOfSight;
  }
  // The message goes out even when the distance is 0.
  BroadcastMessage(TMessage(msg_LocationMoved));
}
