/*
 * Keeps a sphere whose radius grows at the speed of light with the time of the situation it is
 * attached to. SetSituation registers it as a listener of that time; each date message then makes
 * it compute the radius afresh from the current Julian date. Without a situation or a time it
 * stays at its smallest size.
 */
#include "layers/solar_system/TRadioDistanceSphere.h"

#include "bodies/TPlanetSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "layers/solar_system/DistanceSphereFields.h"
#include "time/TTime.h"

namespace {

constexpr SInt16 kRadioStrings = 10263;
constexpr SInt16 kRadioSphereName = 13;
constexpr RGBColor kGrey{37000, 37000, 37000};

TTime* TimeOf(TSituation* situation) {
  TPlanetSituation* planets = TPlanetSituation::From(situation);
  return planets != nullptr ? planets->GetTime() : nullptr;
}

}  // namespace

TRadioDistanceSphere::TRadioDistanceSphere() {
  fName = distancesphere::Text(LStr255(kRadioStrings, kRadioSphereName));
  fDraw = TFadingBoolean(false);
  fOwnedBySituation = true;
  fEditable = false;
  TDistanceSphere::Initialize();
  // The situation must be null before Initialize, which reads it through CurrentRadius and so
  // starts with the smallest radius.
  fSituation = nullptr;
  Initialize();
}

TRadioDistanceSphere::~TRadioDistanceSphere() = default;

double TRadioDistanceSphere::RadiusAt(double julianDateUT) {
  // The negated test also catches a date that is not a number. Ten days after the start the radius
  // is 240 times kLightAUPerHour plus the smallest radius, so growth begins without a jump.
  if (!(julianDateUT > kRadioSphereStartJD)) return kRadioSphereSmallestRadius;
  return (julianDateUT - kRadioSphereStartJD) * kLightAUPerHour * 24.0 + kRadioSphereSmallestRadius;
}

double TRadioDistanceSphere::CurrentRadius() const {
  TTime* time = fSituation != nullptr ? TimeOf(fSituation) : nullptr;
  return time != nullptr ? RadiusAt(time->GetJulianDate()) : kRadioSphereSmallestRadius;
}

void TRadioDistanceSphere::Initialize() {
  SetColour(kGrey);
  SetRadiusInAU(CurrentRadius());
}

void TRadioDistanceSphere::SetSituation(TSituation* situation) {
  // A time that went first has already let go of the sphere.
  if (fListenedTime != nullptr && HasBroadcaster(fListenedTime)) fListenedTime->RemoveListener(this);
  fListenedTime = nullptr;
  if (situation == nullptr) return;
  fSituation = situation;
  if (TTime* time = TimeOf(situation)) {
    time->AddListener(this);
    fListenedTime = time;
  }
  // The radius is set at once, as the next date message may be long in coming.
  SetRadiusInAU(CurrentRadius());
}

void TRadioDistanceSphere::Copy(const TDistanceSphereBase* source) {
  // A source that is not a TDistanceSphere, or is this sphere itself, is ignored. The draw state
  // is taken over without a fade.
  if (dynamic_cast<const TDistanceSphere*>(source) == nullptr || source == this) return;
  fDraw.SetBooleanImmediate(source->GetDraw());
  fDrawLabel = source->GetDrawLabel();
  CopyOptionsOnly(source);
}

void TRadioDistanceSphere::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == msg_DateWillBeAnnounced) SetRadiusInAU(CurrentRadius());
}
