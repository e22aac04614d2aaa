/*
 * Fills seven controls from a body's element set and writes a changed control back to that set.
 * LinkToPlanet has to run first: until it has stored an element set, ListenToMessage drops what it
 * gets. A slider's handler calls a setter, then ElementsChanged to tell the body, then Immediate
 * to redraw, in that order, so that the redraw works from the new elements. The typed epoch takes
 * the delayed path instead. Angles are degrees on the controls and radians in the set, converted
 * on every crossing.
 */
#include "orbit_editor/TAsteroidEditor.h"

#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "orbit_editor/TOEWindow.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

constexpr PaneIDT kInclination = 'Incl', kNode = 'Asce', kArgument = 'Parg', kMeanDistance = 'Mdis',
                  kEccentricity = 'Ecce', kMeanAnomaly = 'Maly', kEpoch = 'EDat';

}  // namespace

TAsteroidEditor::TAsteroidEditor(LStream* stream) : TElementsEditor(stream) {}

void TAsteroidEditor::LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) {
  TElementsEditor::LinkToPlanet(window, planet);
  if (fElements == nullptr) return;
  const double T = Centuries();
  ShowSlider(kInclination, 0.0, 360.0, fElements->GetInclination(T) * kDegreesPerRadian);
  ShowSlider(kNode, 0.0, 360.0, fElements->GetAscendingNode(T) * kDegreesPerRadian);
  ShowSlider(kArgument, 0.0, 360.0, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian);
  const double a = fElements->GetMeanDistance();
  // Normally the range scales with the distance: 2 AU gives a slider from 0.09 to 6 AU. A distance
  // of 0 would shrink that range to a single point, so it gets 0 to 100 AU.
  if (a == 0.0)
    ShowSlider(kMeanDistance, 0.0, 100.0, a);
  else
    ShowSlider(kMeanDistance, 0.045 * a, 3.0 * a, a);
  ShowSlider(kEccentricity, 0.0, 1.2, fElements->GetEccentricity(T));
  ShowSlider(kMeanAnomaly, 0.0, 360.0, fElements->GetMeanAnomaly(T) * kDegreesPerRadian);
  ShowFloat(kEpoch, fElements->GetEpochDate());
  ListenTo({kInclination, kNode, kArgument, kMeanDistance, kEccentricity, kMeanAnomaly, kEpoch});
}

void TAsteroidEditor::ListenToMessage(const TMessage* message) {
  if (fElements == nullptr || message == nullptr) return;
  switch (message->GetMessage()) {
    case kInclination: MessageInclinationControlHit(); break;
    case kNode: MessageAscendingNodeControlHit(); break;
    case kArgument: MessageArgPerihelionControlHit(); break;
    case kMeanDistance: MessageMeanDistanceControlHit(); break;
    case kEccentricity: MessageEccentricityControlHit(); break;
    case kMeanAnomaly: MessageMeanAnomalyControlHit(); break;
    case kEpoch: MessageEpochDateHit(); break;
    default: break;
  }
}

void TAsteroidEditor::MessageInclinationControlHit() {
  fElements->SetInclination(SliderValue(kInclination) * kRadiansPerDegree);
  ElementsChanged();
  Immediate();
}

void TAsteroidEditor::MessageAscendingNodeControlHit() {
  fElements->SetAscendingNodeMoon(SliderValue(kNode) * kRadiansPerDegree);
  ElementsChanged();
  Immediate();
  // The mean anomaly is read back from the set after the node has changed, so that its slider
  // shows what the set now holds.
  ShowSliderValue(kMeanAnomaly, fElements->GetMeanAnomaly(Centuries()) * kDegreesPerRadian);
}

void TAsteroidEditor::MessageArgPerihelionControlHit() {
  fElements->SetArgumentOfPerihelionMoon(SliderValue(kArgument) * kRadiansPerDegree);
  ElementsChanged();
  Immediate();
}

void TAsteroidEditor::MessageMeanDistanceControlHit() {
  // One time serves both the setter and the mean anomaly read back below, so the slider matches
  // the instant at which the distance was changed. The window must be linked: its parent mass and
  // periapsis limits are used without a null check.
  const double T = Centuries();
  fElements->SetMeanDistanceMoon(SliderValue(kMeanDistance), fWindow->GetParentMass(), T, fWindow->GetMinPeriapsis(),
                                 fWindow->GetMaxPeriapsis());
  ElementsChanged();
  ShowSliderValue(kMeanAnomaly, fElements->GetMeanAnomaly(T) * kDegreesPerRadian);
  fWindow->ConstrainPlanetRadius();
  Immediate();
}

void TAsteroidEditor::MessageEccentricityControlHit() {
  fElements->SetEccentricity(SliderValue(kEccentricity), fWindow->GetMinPeriapsis());
  ElementsChanged();
  fWindow->ConstrainPlanetRadius();
  Immediate();
}

void TAsteroidEditor::MessageMeanAnomalyControlHit() {
  fElements->SetMeanAnomaly(SliderValue(kMeanAnomaly) * kRadiansPerDegree);
  ElementsChanged();
  Immediate();
}

void TAsteroidEditor::MessageEpochDateHit() {
  fElements->SetEpochDate(FloatValue(kEpoch));
  // No ElementsChanged here: the field is typed in, and the body is told once, after the pause,
  // rather than at each key.
  DeferredElementsChange();
}
