/*
 * Fills seven controls from a comet's element set and carries their changes back to it. The orbit
 * is described by perihelion distance and time, so those handlers use the set's comet setters, and
 * whatever a change moves along with it is read back into the other sliders. A slider change runs
 * from setter to ElementsChanged to Immediate; the typed epoch waits for the pause in typing.
 * LinkToPlanet comes first, since messages are ignored while there is no element set.
 */
#include "orbit_editor/TCometEditor.h"

#include <algorithm>

#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "orbit_editor/TOEWindow.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

constexpr PaneIDT kEccentricity = 'Ecce', kInclination = 'Incl', kNode = 'Asce', kPerihelionDistance = 'Pdis',
                  kPerihelionTime = 'Ptim', kArgument = 'Parg', kEpoch = 'EDat';
// 500 years either side of J2000 when the orbit has no period.
constexpr double kEarliestPerihelion = 2268920.0, kLatestPerihelion = 2634170.0;

}  // namespace

TCometEditor::TCometEditor(LStream* stream) : TElementsEditor(stream) {}

void TCometEditor::LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) {
  TElementsEditor::LinkToPlanet(window, planet);
  if (fElements == nullptr) return;
  const double T = Centuries();
  ShowSlider(kEccentricity, 0.0, 1.2, fElements->GetEccentricity(T));
  ShowSlider(kInclination, 0.0, 360.0, fElements->GetInclination(T) * kDegreesPerRadian);
  ShowSlider(kNode, 0.0, 360.0, fElements->GetAscendingNode(T) * kDegreesPerRadian);
  const double q = fElements->GetPerihelionDistance(T);
  // The range follows the present distance: 1 AU gives 0.045 to 3 AU. It is fixed here and not
  // rescaled when the distance changes later.
  ShowSlider(kPerihelionDistance, 0.045 * q, 3.0 * q, q);
  SetUpPerihelionTimeSlider();
  ShowSlider(kArgument, 0.0, 360.0, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian);
  ShowFloat(kEpoch, fElements->GetEpochDate());
  ListenTo({kEccentricity, kInclination, kNode, kPerihelionDistance, kPerihelionTime, kArgument, kEpoch});
}

void TCometEditor::SetUpPerihelionTimeSlider() {
  if (fElements == nullptr) return;
  // The period is taken at J2000 (0 centuries), while the slider's value below is taken at the
  // window's time.
  const double period = fElements->GetOrbitalPeriod(0.0);  // years
  double low = kEarliestPerihelion, high = kLatestPerihelion;
  // A period of -999, or one that is not positive, counts as no period and keeps the 500-year
  // range. A period of 76 years gives 13879.5 days either side of J2000, so 2437665.5 to
  // 2465424.5.
  if (period != -999.0 && period > 0.0) {
    low = kJ2000 - period * 365.25 / 2.0;
    high = kJ2000 + period * 365.25 / 2.0;
  }
  ShowSlider(kPerihelionTime, low, high, fElements->GetPerihelionTime(Centuries()));
}

void TCometEditor::ListenToMessage(const TMessage* message) {
  if (fElements == nullptr || message == nullptr) return;
  switch (message->GetMessage()) {
    case kEccentricity: MessageEccentricityControlHit(); break;
    case kInclination: MessageInclinationControlHit(); break;
    case kNode: MessageAscendingNodeControlHit(); break;
    case kPerihelionDistance: MessagePerihelionDistanceControlHit(); break;
    case kPerihelionTime: MessagePerihelionTimeControlHit(); break;
    case kArgument: MessageArgPerihelionControlHit(); break;
    case kEpoch: MessageEpochDateHit(); break;
    default: break;
  }
}

void TCometEditor::MessageEccentricityControlHit() {
  const double T = Centuries();
  fElements->SetEccentricityComet(SliderValue(kEccentricity), fWindow->GetParentMass(), T);
  ElementsChanged();
  // The distance is read back from the set, and the time slider is ranged anew because the period
  // changes with the eccentricity. Both come after the setter, or they would show the old orbit.
  ShowSliderValue(kPerihelionDistance, fElements->GetPerihelionDistance(T));
  SetUpPerihelionTimeSlider();
  fWindow->ConstrainPlanetRadius();
  Immediate();
}

void TCometEditor::MessageInclinationControlHit() {
  fElements->SetInclination(SliderValue(kInclination) * kRadiansPerDegree);
  ElementsChanged();
  Immediate();
}

void TCometEditor::MessageAscendingNodeControlHit() {
  fElements->SetAscendingNode(SliderValue(kNode) * kRadiansPerDegree);
  ElementsChanged();
  // The node moves the perihelion's longitude with it: the argument follows.
  ShowSliderValue(kArgument, fElements->GetArgumentOfPerihelion(Centuries()) * kDegreesPerRadian);
  Immediate();
}

void TCometEditor::MessagePerihelionDistanceControlHit() {
  // The slider accepts values beyond its ends, so the distance is held to the window's periapsis
  // limits here: with limits of 0.01 and 50, an entry of 60 is set as 50. The lower limit must not
  // exceed the upper one.
  const double q = std::clamp(SliderValue(kPerihelionDistance), fWindow->GetMinPeriapsis(), fWindow->GetMaxPeriapsis());
  fElements->SetPerihelionDistanceComet(q, fWindow->GetParentMass(), Centuries());
  ElementsChanged();
  // A new distance means a new period, and with it a new range for the perihelion time.
  SetUpPerihelionTimeSlider();
  fWindow->ConstrainPlanetRadius();
  Immediate();
}

void TCometEditor::MessagePerihelionTimeControlHit() {
  fElements->SetPerihelionTimeComet(SliderValue(kPerihelionTime));
  ElementsChanged();
  Immediate();
}

void TCometEditor::MessageArgPerihelionControlHit() {
  fElements->SetArgumentOfPerihelionComet(SliderValue(kArgument) * kRadiansPerDegree);
  ElementsChanged();
  Immediate();
}

void TCometEditor::MessageEpochDateHit() {
  // A new epoch keeps the perihelion time the slider shows.
  fElements->SetEpochDate(FloatValue(kEpoch));
  fElements->SetPerihelionTimeComet(SliderValue(kPerihelionTime));
  DeferredElementsChange();
}
